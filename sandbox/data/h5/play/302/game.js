// 极速飞车: a three-lane racer. Tap the left or right half of the road (or swipe, or use the
// arrow keys) to change lanes, dodge the traffic and pick up coins; the road speeds up as the
// distance grows. A paid order gives a shield that takes one crash.
(function () {
    "use strict";

    var canvas = document.getElementById("board");
    if (!canvas || !canvas.getContext)
        return;
    var ctx = canvas.getContext("2d");

    var W = canvas.width;
    var H = canvas.height;
    var LANES = 3;
    var ROAD_LEFT = 40;
    var ROAD_WIDTH = W - 80;
    var LANE = ROAD_WIDTH / LANES;
    var CAR_W = 40;
    var CAR_H = 64;
    var CAR_Y = H - CAR_H - 24;
    var TRAFFIC = ["#ff5a5f", "#3a8dde", "#a66cff", "#ffb400"];

    var state = "ready"; // ready, run, over
    var lane = 1;
    var carX = laneX(1);
    var speed = 0; // points per millisecond
    var distance = 0;
    var coins = 0;
    var best = 0;
    var shield = 0;
    var things = []; // {kind: "car" | "coin", lane, y, color}
    var spawnIn = 0;
    var stripe = 0;
    var flash = { text: "", until: 0 };
    var last = 0;
    var swipe = null;

    function laneX(index) {
        return ROAD_LEFT + LANE * index + LANE / 2;
    }

    function note(text) {
        flash = { text: text, until: last + 1500 };
    }

    function start() {
        state = "run";
        lane = 1;
        carX = laneX(1);
        speed = 0.22;
        distance = 0;
        coins = 0;
        things = [];
        spawnIn = 600;
    }

    function steer(direction) {
        if (state !== "run") {
            start();
            return;
        }
        lane = Math.max(0, Math.min(LANES - 1, lane + direction));
    }

    function spawn() {
        var blocked = Math.floor(Math.random() * LANES);
        things.push({ kind: "car", lane: blocked, y: -CAR_H, color: TRAFFIC[Math.floor(Math.random() * TRAFFIC.length)] });
        // Now and then a second car, always leaving a lane open.
        if (distance > 1500 && Math.random() < 0.35) {
            var second = (blocked + 1 + Math.floor(Math.random() * (LANES - 1))) % LANES;
            things.push({ kind: "car", lane: second, y: -CAR_H - 10, color: TRAFFIC[Math.floor(Math.random() * TRAFFIC.length)] });
        }
        var free = (blocked + 1) % LANES;
        if (Math.random() < 0.6)
            things.push({ kind: "coin", lane: free, y: -CAR_H - 90 });
        spawnIn = Math.max(380, 900 - distance / 12) / (speed / 0.22);
    }

    function crash() {
        if (shield > 0) {
            shield--;
            note("护盾抵挡了一次碰撞");
            return false;
        }
        best = Math.max(best, Math.floor(distance / 10));
        state = "over";
        return true;
    }

    function step(dt) {
        stripe = (stripe + (state === "run" ? speed : 0.05) * dt) % 40;
        if (state !== "run")
            return;
        speed = Math.min(0.6, 0.22 + distance / 40000);
        distance += speed * dt;
        var target = laneX(lane);
        var glide = 0.9 * dt;
        carX = Math.abs(target - carX) <= glide ? target : carX + Math.sign(target - carX) * glide;
        spawnIn -= dt;
        if (spawnIn <= 0)
            spawn();
        for (var i = things.length - 1; i >= 0; i--) {
            var thing = things[i];
            thing.y += (thing.kind === "car" ? speed * 0.55 : speed) * dt;
            if (thing.y > H + 10) {
                things.splice(i, 1);
                continue;
            }
            var x = laneX(thing.lane);
            var overlapsX = Math.abs(x - carX) < CAR_W - 6;
            if (thing.kind === "coin") {
                if (overlapsX && thing.y > CAR_Y - 12 && thing.y < CAR_Y + CAR_H + 12) {
                    coins++;
                    things.splice(i, 1);
                }
            } else if (overlapsX && thing.y + CAR_H > CAR_Y + 6 && thing.y < CAR_Y + CAR_H - 6) {
                things.splice(i, 1);
                if (crash())
                    return;
            }
        }
    }

    function roundRect(x, y, w, h, radius) {
        ctx.beginPath();
        ctx.moveTo(x + radius, y);
        ctx.arcTo(x + w, y, x + w, y + h, radius);
        ctx.arcTo(x + w, y + h, x, y + h, radius);
        ctx.arcTo(x, y + h, x, y, radius);
        ctx.arcTo(x, y, x + w, y, radius);
        ctx.closePath();
    }

    function car(x, y, color, mine) {
        roundRect(x - CAR_W / 2, y, CAR_W, CAR_H, 10);
        ctx.fillStyle = color;
        ctx.fill();
        ctx.fillStyle = "rgba(20,30,45,0.8)";
        roundRect(x - CAR_W / 2 + 6, y + (mine ? 14 : 34), CAR_W - 12, 16, 4);
        ctx.fill();
        ctx.fillStyle = mine ? "#fff7c2" : "#ff3b30";
        ctx.fillRect(x - CAR_W / 2 + 4, mine ? y + 2 : y + CAR_H - 6, 8, 4);
        ctx.fillRect(x + CAR_W / 2 - 12, mine ? y + 2 : y + CAR_H - 6, 8, 4);
        if (mine && shield > 0) {
            ctx.strokeStyle = "rgba(120,200,255,0.9)";
            ctx.lineWidth = 3;
            ctx.beginPath();
            ctx.ellipse(x, y + CAR_H / 2, CAR_W * 0.9, CAR_H * 0.7, 0, 0, Math.PI * 2);
            ctx.stroke();
        }
    }

    function draw() {
        ctx.fillStyle = "#3f8f4a";
        ctx.fillRect(0, 0, W, H);
        ctx.fillStyle = "#3a3d44";
        ctx.fillRect(ROAD_LEFT, 0, ROAD_WIDTH, H);
        ctx.fillStyle = "#e9e9e9";
        ctx.fillRect(ROAD_LEFT - 4, 0, 4, H);
        ctx.fillRect(ROAD_LEFT + ROAD_WIDTH, 0, 4, H);
        ctx.fillStyle = "rgba(255,255,255,0.7)";
        for (var k = 1; k < LANES; k++) {
            for (var y = -40 + stripe; y < H; y += 40)
                ctx.fillRect(ROAD_LEFT + LANE * k - 2, y, 4, 22);
        }
        things.forEach(function (thing) {
            var x = laneX(thing.lane);
            if (thing.kind === "car") {
                car(x, thing.y, thing.color, false);
            } else {
                ctx.fillStyle = "#ffd166";
                ctx.beginPath();
                ctx.arc(x, thing.y, 10, 0, Math.PI * 2);
                ctx.fill();
                ctx.fillStyle = "#c98b00";
                ctx.font = "bold 12px sans-serif";
                ctx.textAlign = "center";
                ctx.textBaseline = "middle";
                ctx.fillText("¥", x, thing.y + 1);
            }
        });
        car(carX, CAR_Y, "#f5f5f5", true);

        ctx.fillStyle = "rgba(0,0,0,0.45)";
        ctx.fillRect(0, 0, W, 34);
        ctx.fillStyle = "#fff";
        ctx.font = "bold 15px sans-serif";
        ctx.textBaseline = "middle";
        ctx.textAlign = "left";
        ctx.fillText(Math.floor(distance / 10) + " 米", 10, 17);
        ctx.textAlign = "right";
        ctx.fillText("金币 " + coins + (shield ? "　护盾 " + shield : ""), W - 10, 17);
        ctx.textAlign = "center";
        if (flash.until > last) {
            ctx.fillStyle = "#ffd166";
            ctx.fillText(flash.text, W / 2, 52);
        }
        if (state !== "run") {
            ctx.fillStyle = "rgba(0,0,0,0.6)";
            ctx.fillRect(0, H / 2 - 70, W, 140);
            ctx.fillStyle = "#fff";
            ctx.font = "bold 22px sans-serif";
            ctx.fillText(state === "over" ? "撞车了！" : "极速飞车", W / 2, H / 2 - 36);
            ctx.font = "15px sans-serif";
            if (state === "over")
                ctx.fillText("跑了 " + Math.floor(distance / 10) + " 米　最远 " + best + " 米", W / 2, H / 2);
            else
                ctx.fillText("点左边或右边换道，躲开车辆", W / 2, H / 2);
            ctx.fillText("点击开始", W / 2, H / 2 + 34);
        }
    }

    canvas.addEventListener("pointerdown", function (event) {
        event.preventDefault();
        var point = window.H5Bridge.point(canvas, event);
        swipe = { x: point.x, used: false };
        if (state !== "run") {
            start();
            swipe.used = true;
        }
    });

    canvas.addEventListener("pointermove", function (event) {
        if (!swipe || swipe.used)
            return;
        var point = window.H5Bridge.point(canvas, event);
        if (Math.abs(point.x - swipe.x) > 30) {
            steer(point.x > swipe.x ? 1 : -1);
            swipe.used = true;
        }
    });

    canvas.addEventListener("pointerup", function (event) {
        if (!swipe)
            return;
        var used = swipe.used;
        swipe = null;
        if (used)
            return;
        var point = window.H5Bridge.point(canvas, event);
        steer(point.x < W / 2 ? -1 : 1);
    });

    window.addEventListener("keydown", function (event) {
        if (event.key === "ArrowLeft")
            steer(-1);
        else if (event.key === "ArrowRight")
            steer(1);
        else
            return;
        event.preventDefault();
    });

    window.H5Game = {
        paid: function () {
            shield++;
            note("充值成功，获得护盾");
        }
    };

    function frame(now) {
        var dt = last ? Math.min(50, now - last) : 16;
        last = now;
        step(dt);
        draw();
        window.requestAnimationFrame(frame);
    }

    window.requestAnimationFrame(frame);
})();
