// 三国点将录: a roster of generals face down. Turn two cards; a pair of the same general joins
// the roster, others turn back. Gather all eight in as few turns as you can. A paid order
// lends a 名将令 that shows every card for a moment.
(function () {
    "use strict";

    var canvas = document.getElementById("board");
    if (!canvas || !canvas.getContext)
        return;
    var ctx = canvas.getContext("2d");

    var W = canvas.width;
    var H = canvas.height;
    var COLS = 4;
    var ROWS = 4;
    var GAP = 8;
    var TOP = 44;
    var CARD_W = (W - GAP * (COLS + 1)) / COLS;
    var CARD_H = (H - TOP - 34 - GAP * (ROWS + 1)) / ROWS;
    var GENERALS = [
        { name: "刘备", side: "蜀" }, { name: "关羽", side: "蜀" }, { name: "张飞", side: "蜀" }, { name: "诸葛亮", side: "蜀" },
        { name: "曹操", side: "魏" }, { name: "司马懿", side: "魏" }, { name: "孙权", side: "吴" }, { name: "吕布", side: "群" }
    ];
    var SIDES = { "蜀": "#2e9e5b", "魏": "#3a6fd8", "吴": "#d0473d", "群": "#7d7f86" };

    var cards = []; // {general, up (0..1 shown), open, taken}
    var picked = [];
    var turns = 0;
    var taken = 0;
    var best = 0;
    var shut = 0; // when the two open cards turn back
    var peek = 0; // until when every card shows
    var tokens = 0;
    var flash = { text: "", until: 0 };
    var last = 0;

    function note(text) {
        flash = { text: text, until: last + 1600 };
    }

    function deal() {
        var deck = [];
        GENERALS.forEach(function (general) {
            deck.push(general, general);
        });
        for (var i = deck.length - 1; i > 0; i--) {
            var j = Math.floor(Math.random() * (i + 1));
            var t = deck[i];
            deck[i] = deck[j];
            deck[j] = t;
        }
        cards = deck.map(function (general) {
            return { general: general, up: 0, open: false, taken: false };
        });
        picked = [];
        turns = 0;
        taken = 0;
        shut = 0;
    }

    function done() {
        return taken === GENERALS.length;
    }

    function cardRect(index) {
        var c = index % COLS;
        var r = Math.floor(index / COLS);
        return { x: GAP + c * (CARD_W + GAP), y: TOP + GAP + r * (CARD_H + GAP), w: CARD_W, h: CARD_H };
    }

    function cardAt(point) {
        for (var i = 0; i < cards.length; i++) {
            var rect = cardRect(i);
            if (point.x >= rect.x && point.x < rect.x + rect.w && point.y >= rect.y && point.y < rect.y + rect.h)
                return i;
        }
        return -1;
    }

    function turn(index) {
        var card = cards[index];
        if (card.open || card.taken || picked.length >= 2)
            return;
        card.open = true;
        picked.push(index);
        if (picked.length < 2)
            return;
        turns++;
        var a = cards[picked[0]];
        var b = cards[picked[1]];
        if (a.general === b.general) {
            a.taken = b.taken = true;
            taken++;
            picked = [];
            note(a.general.name + " 加入麾下");
            if (done()) {
                best = best ? Math.min(best, turns) : turns;
            }
        } else {
            shut = last + 750;
        }
    }

    function step(dt) {
        if (shut && last >= shut) {
            picked.forEach(function (index) { cards[index].open = false; });
            picked = [];
            shut = 0;
        }
        var showAll = peek > last;
        cards.forEach(function (card) {
            var target = card.open || card.taken || showAll ? 1 : 0;
            var d = dt / 160;
            card.up = Math.abs(target - card.up) <= d ? target : card.up + Math.sign(target - card.up) * d;
        });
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

    function drawCard(index) {
        var card = cards[index];
        var rect = cardRect(index);
        // A flip: the card narrows to its edge and widens showing the other face.
        var face = card.up > 0.5;
        var squeeze = Math.abs(card.up - 0.5) * 2;
        var w = rect.w * Math.max(0.04, squeeze);
        var x = rect.x + (rect.w - w) / 2;
        roundRect(x, rect.y, w, rect.h, 8);
        if (!face) {
            ctx.fillStyle = "#8b5a2b";
            ctx.fill();
            ctx.strokeStyle = "#e0c07a";
            ctx.lineWidth = 2;
            ctx.stroke();
            if (squeeze > 0.5) {
                ctx.fillStyle = "#e0c07a";
                ctx.font = "bold 22px serif";
                ctx.fillText("将", rect.x + rect.w / 2, rect.y + rect.h / 2);
            }
            return;
        }
        var color = SIDES[card.general.side];
        ctx.fillStyle = card.taken ? color : "#fdf6e3";
        ctx.fill();
        ctx.strokeStyle = color;
        ctx.lineWidth = 3;
        ctx.stroke();
        if (squeeze > 0.5) {
            ctx.fillStyle = card.taken ? "#fff" : color;
            ctx.font = "bold " + (card.general.name.length > 2 ? 15 : 18) + "px serif";
            ctx.fillText(card.general.name, rect.x + rect.w / 2, rect.y + rect.h / 2 - 8);
            ctx.font = "12px sans-serif";
            ctx.fillText(card.general.side, rect.x + rect.w / 2, rect.y + rect.h / 2 + 16);
        }
    }

    function draw() {
        ctx.fillStyle = "#3b2a1e";
        ctx.fillRect(0, 0, W, H);
        ctx.textAlign = "center";
        ctx.textBaseline = "middle";
        ctx.fillStyle = "#f3e3c3";
        ctx.font = "bold 15px sans-serif";
        ctx.textAlign = "left";
        ctx.fillText("麾下 " + taken + "/" + GENERALS.length, GAP, 22);
        ctx.textAlign = "right";
        ctx.fillText("回合 " + turns + (tokens ? "　名将令 " + tokens : ""), W - GAP, 22);
        ctx.textAlign = "center";
        for (var i = 0; i < cards.length; i++)
            drawCard(i);
        ctx.font = "13px sans-serif";
        ctx.fillStyle = flash.until > last ? "#ffd166" : "#c9b48f";
        var hint = flash.until > last ? flash.text : tokens ? "长按此行使用名将令" : "翻开两张相同的武将收入麾下";
        ctx.fillText(hint, W / 2, H - 17);
        if (done() && cards.every(function (card) { return card.up === 1; })) {
            ctx.fillStyle = "rgba(0,0,0,0.65)";
            ctx.fillRect(0, H / 2 - 64, W, 128);
            ctx.fillStyle = "#fff";
            ctx.font = "bold 22px sans-serif";
            ctx.fillText("点将完成！", W / 2, H / 2 - 30);
            ctx.font = "15px sans-serif";
            ctx.fillText("用了 " + turns + " 回合　最少 " + best + " 回合", W / 2, H / 2 + 2);
            ctx.fillText("点击再来一局", W / 2, H / 2 + 32);
        }
    }

    var press = null;

    canvas.addEventListener("pointerdown", function (event) {
        event.preventDefault();
        press = { at: last, point: window.H5Bridge.point(canvas, event) };
    });

    canvas.addEventListener("pointerup", function () {
        if (!press)
            return;
        var point = press.point;
        var held = last - press.at;
        press = null;
        if (done()) {
            deal();
            return;
        }
        var index = cardAt(point);
        if (index >= 0) {
            turn(index);
        } else if (held > 400 && tokens > 0) {
            tokens--;
            peek = last + 1500;
            note("名将令：众将现身");
        }
    });

    window.H5Game = {
        paid: function () {
            tokens++;
            note("充值成功，获得名将令");
        }
    };

    function frame(now) {
        var dt = last ? Math.min(50, now - last) : 16;
        last = now;
        step(dt);
        draw();
        window.requestAnimationFrame(frame);
    }

    deal();
    window.requestAnimationFrame(frame);
})();
