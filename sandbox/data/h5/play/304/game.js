// 海岛农场: nine plots on an island. Pick a seed below, tap an empty plot to sow it (it costs
// coins), wait while it grows and tap it when ripe to harvest for more coins. A paid order
// brings 600 coins.
(function () {
    "use strict";

    var canvas = document.getElementById("board");
    if (!canvas || !canvas.getContext)
        return;
    var ctx = canvas.getContext("2d");

    var W = canvas.width;
    var H = canvas.height;
    var COLS = 3;
    var ROWS = 3;
    var GAP = 10;
    var TOP = 44;
    var PLOT_W = (W - GAP * (COLS + 1)) / COLS;
    var PLOT_H = 84;
    var BAR_Y = TOP + ROWS * (PLOT_H + GAP) + 4;
    var SEEDS = [
        { name: "小麦", cost: 5, grow: 6000, gain: 12, color: "#e8c547" },
        { name: "胡萝卜", cost: 10, grow: 10000, gain: 26, color: "#f07f2a" },
        { name: "西瓜", cost: 20, grow: 16000, gain: 55, color: "#3fa34d" }
    ];

    var plots = [];
    var seed = 0;
    var coins = 30;
    var harvested = 0;
    var flash = { text: "", until: 0 };
    var pops = []; // floating "+12" texts: {x, y, text, at}
    var last = 0;

    for (var i = 0; i < COLS * ROWS; i++)
        plots.push({ crop: -1, sown: 0 });

    function note(text) {
        flash = { text: text, until: last + 1500 };
    }

    function plotRect(index) {
        var c = index % COLS;
        var r = Math.floor(index / COLS);
        return { x: GAP + c * (PLOT_W + GAP), y: TOP + r * (PLOT_H + GAP), w: PLOT_W, h: PLOT_H };
    }

    function seedRect(index) {
        var w = (W - GAP * (SEEDS.length + 1)) / SEEDS.length;
        return { x: GAP + index * (w + GAP), y: BAR_Y, w: w, h: H - BAR_Y - 8 };
    }

    function inside(point, rect) {
        return point.x >= rect.x && point.x < rect.x + rect.w && point.y >= rect.y && point.y < rect.y + rect.h;
    }

    // 0 just sown .. 1 ripe.
    function growth(plot) {
        if (plot.crop < 0)
            return 0;
        return Math.min(1, (last - plot.sown) / SEEDS[plot.crop].grow);
    }

    function tapPlot(index) {
        var plot = plots[index];
        var rect = plotRect(index);
        if (plot.crop < 0) {
            var kind = SEEDS[seed];
            if (coins < kind.cost) {
                note("金币不足，先收获一些作物吧");
                return;
            }
            coins -= kind.cost;
            plot.crop = seed;
            plot.sown = last;
            pops.push({ x: rect.x + rect.w / 2, y: rect.y + 20, text: "-" + kind.cost, at: last });
            return;
        }
        if (growth(plot) < 1) {
            note(SEEDS[plot.crop].name + "还在生长，再等等");
            return;
        }
        var gain = SEEDS[plot.crop].gain;
        coins += gain;
        harvested++;
        plot.crop = -1;
        pops.push({ x: rect.x + rect.w / 2, y: rect.y + 20, text: "+" + gain, at: last });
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

    function drawCrop(plot, rect) {
        var grown = growth(plot);
        var kind = SEEDS[plot.crop];
        var cx = rect.x + rect.w / 2;
        var base = rect.y + rect.h - 18;
        // The stalk grows, then the fruit swells.
        ctx.strokeStyle = "#4c9a2a";
        ctx.lineWidth = 3;
        ctx.beginPath();
        ctx.moveTo(cx, base);
        ctx.lineTo(cx, base - 10 - grown * 28);
        ctx.stroke();
        ctx.fillStyle = "#5cb82f";
        ctx.beginPath();
        ctx.ellipse(cx - 8, base - 8 - grown * 12, 8, 4, -0.5, 0, Math.PI * 2);
        ctx.ellipse(cx + 8, base - 12 - grown * 14, 8, 4, 0.5, 0, Math.PI * 2);
        ctx.fill();
        if (grown > 0.5) {
            var size = 4 + (grown - 0.5) * 2 * (plot.crop === 2 ? 14 : 9);
            ctx.fillStyle = kind.color;
            ctx.beginPath();
            ctx.arc(cx, base - 14 - grown * 28, size, 0, Math.PI * 2);
            ctx.fill();
        }
        // The time left, or a bouncing mark when ripe.
        ctx.fillStyle = "#fff";
        ctx.font = "12px sans-serif";
        if (grown >= 1) {
            var bounce = Math.sin(last / 180) * 3;
            ctx.fillStyle = "#ffd166";
            ctx.font = "bold 13px sans-serif";
            ctx.fillText("可收获", cx, rect.y + 12 + bounce);
        } else {
            var left = Math.ceil((1 - grown) * kind.grow / 1000);
            ctx.fillText(kind.name + " " + left + "秒", cx, rect.y + 12);
        }
    }

    function draw() {
        // Sea with moving waves, the island's sand, then the plots.
        ctx.fillStyle = "#3fa7d6";
        ctx.fillRect(0, 0, W, H);
        ctx.strokeStyle = "rgba(255,255,255,0.35)";
        ctx.lineWidth = 2;
        for (var y = 10; y < H; y += 26) {
            ctx.beginPath();
            for (var x = 0; x <= W; x += 10)
                ctx.lineTo(x, y + Math.sin((x + last / 20 + y) / 18) * 3);
            ctx.stroke();
        }
        roundRect(4, TOP - 8, W - 8, ROWS * (PLOT_H + GAP) + 6, 26);
        ctx.fillStyle = "#f2d79b";
        ctx.fill();
        ctx.textAlign = "center";
        ctx.textBaseline = "middle";
        for (var i = 0; i < plots.length; i++) {
            var rect = plotRect(i);
            roundRect(rect.x, rect.y, rect.w, rect.h, 10);
            ctx.fillStyle = "#8a5a3b";
            ctx.fill();
            ctx.strokeStyle = "#6b4429";
            ctx.lineWidth = 2;
            ctx.stroke();
            if (plots[i].crop >= 0) {
                drawCrop(plots[i], rect);
            } else {
                ctx.fillStyle = "rgba(255,255,255,0.55)";
                ctx.font = "12px sans-serif";
                ctx.fillText("点击播种", rect.x + rect.w / 2, rect.y + rect.h / 2);
            }
        }
        for (var s = 0; s < SEEDS.length; s++) {
            var box = seedRect(s);
            roundRect(box.x, box.y, box.w, box.h, 10);
            ctx.fillStyle = s === seed ? "#fff8e1" : "rgba(255,255,255,0.7)";
            ctx.fill();
            ctx.lineWidth = s === seed ? 3 : 1;
            ctx.strokeStyle = s === seed ? "#ff8a00" : "#c7b89a";
            ctx.stroke();
            ctx.fillStyle = SEEDS[s].color;
            ctx.beginPath();
            ctx.arc(box.x + 16, box.y + box.h / 2, 8, 0, Math.PI * 2);
            ctx.fill();
            ctx.fillStyle = "#4a3b2a";
            ctx.font = "bold 13px sans-serif";
            ctx.fillText(SEEDS[s].name, box.x + box.w / 2 + 8, box.y + box.h / 2 - 8);
            ctx.font = "11px sans-serif";
            ctx.fillText(SEEDS[s].cost + "金 → " + SEEDS[s].gain + "金", box.x + box.w / 2 + 8, box.y + box.h / 2 + 9);
        }
        ctx.fillStyle = "rgba(0,0,0,0.35)";
        ctx.fillRect(0, 0, W, 30);
        ctx.fillStyle = "#fff";
        ctx.font = "bold 15px sans-serif";
        ctx.textAlign = "left";
        ctx.fillText("金币 " + coins, 10, 15);
        ctx.textAlign = "right";
        ctx.fillText("已收获 " + harvested, W - 10, 15);
        ctx.textAlign = "center";
        if (flash.until > last) {
            ctx.fillStyle = "#ffd166";
            ctx.font = "bold 13px sans-serif";
            ctx.fillText(flash.text, W / 2, 15);
        }
        pops = pops.filter(function (pop) { return last - pop.at < 900; });
        pops.forEach(function (pop) {
            var age = (last - pop.at) / 900;
            ctx.globalAlpha = 1 - age;
            ctx.fillStyle = pop.text.charAt(0) === "+" ? "#fff15c" : "#ffb3b3";
            ctx.font = "bold 16px sans-serif";
            ctx.fillText(pop.text, pop.x, pop.y - age * 24);
            ctx.globalAlpha = 1;
        });
    }

    canvas.addEventListener("pointerdown", function (event) {
        event.preventDefault();
        var point = window.H5Bridge.point(canvas, event);
        for (var s = 0; s < SEEDS.length; s++) {
            if (inside(point, seedRect(s))) {
                seed = s;
                return;
            }
        }
        for (var i = 0; i < plots.length; i++) {
            if (inside(point, plotRect(i))) {
                tapPlot(i);
                return;
            }
        }
    });

    window.H5Game = {
        paid: function () {
            coins += 600;
            note("充值成功，金币 +600");
        }
    };

    function frame(now) {
        last = now;
        draw();
        window.requestAnimationFrame(frame);
    }

    window.requestAnimationFrame(frame);
})();
