// 方块消消乐: a match-three. Swipe a block onto its neighbour (or tap one, then a neighbour)
// to swap them; a row or column of three or more of a colour clears, the blocks above fall and
// new ones drop in. Thirty moves a round; a paid order gives five more.
(function () {
    "use strict";

    var canvas = document.getElementById("board");
    if (!canvas || !canvas.getContext)
        return;
    var ctx = canvas.getContext("2d");

    var SIZE = 7;
    var CELL = 46;
    var LEFT = Math.floor((canvas.width - SIZE * CELL) / 2);
    var TOP = 50;
    var MOVES = 30;
    var COLORS = ["#ff5a5f", "#ffb400", "#3ecf8e", "#3a8dde", "#a66cff", "#ff7ac6"];

    var board = [];
    var selected = null;
    var drag = null;
    var phase = "idle"; // idle, move (tiles sliding to their cells), clear, over
    var speed = 0.5; // points per millisecond while tiles slide
    var swapped = null; // the swap being tried: {a, b, back}
    var clearing = [];
    var clearStart = 0;
    var score = 0;
    var best = 0;
    var moves = MOVES;
    var combo = 0;
    var flash = { text: "", until: 0 };
    var last = 0;

    // Background music, and a sound on each move.
    function sound(id, file, loop) {
        var audio = document.createElement("audio");
        audio.id = id;
        audio.src = file;
        audio.preload = "auto";
        audio.loop = loop;
        document.body.appendChild(audio);
        return audio;
    }
    var music = sound("music", "music.mp3", true);
    var moveSound = sound("move-sound", "move.wav", false);
    music.volume = 0.5;
    var soundsAllowed = false;

    function play(audio) {
        var started = audio.play();
        if (started && started.catch)
            started.catch(function () {});
    }

    // A page may start a sound only from a touch: the first one starts the music and asks for
    // the move's sound (stopped at once), which may then play from a swipe as well.
    function allowSounds() {
        if (soundsAllowed)
            return;
        soundsAllowed = true;
        play(music);
        play(moveSound);
        moveSound.pause();
    }

    function rand(n) {
        return Math.floor(Math.random() * n);
    }

    function tile(color) {
        return { color: color, ox: 0, oy: 0, alpha: 1 };
    }

    function colorAt(r, c) {
        var row = board[r];
        var t = row && row[c];
        return t ? t.color : -1;
    }

    function fill() {
        board = [];
        for (var r = 0; r < SIZE; r++) {
            board.push([]);
            for (var c = 0; c < SIZE; c++) {
                var color;
                do {
                    color = rand(COLORS.length);
                } while ((c >= 2 && colorAt(r, c - 1) === color && colorAt(r, c - 2) === color)
                    || (r >= 2 && colorAt(r - 1, c) === color && colorAt(r - 2, c) === color));
                board[r].push(tile(color));
            }
        }
        if (!hasMove())
            fill();
    }

    // The cells of every run of three or more, as [r, c] pairs.
    function matches() {
        var found = {};
        function run(cells) {
            for (var k = 0; k < cells.length; k++)
                found[cells[k][0] + "," + cells[k][1]] = cells[k];
        }
        for (var r = 0; r < SIZE; r++) {
            for (var c = 0; c < SIZE;) {
                var color = colorAt(r, c);
                var end = c + 1;
                while (color >= 0 && end < SIZE && colorAt(r, end) === color)
                    end++;
                if (color >= 0 && end - c >= 3) {
                    var cells = [];
                    for (var k = c; k < end; k++)
                        cells.push([r, k]);
                    run(cells);
                }
                c = end;
            }
        }
        for (var c2 = 0; c2 < SIZE; c2++) {
            for (var r2 = 0; r2 < SIZE;) {
                var color2 = colorAt(r2, c2);
                var end2 = r2 + 1;
                while (color2 >= 0 && end2 < SIZE && colorAt(end2, c2) === color2)
                    end2++;
                if (color2 >= 0 && end2 - r2 >= 3) {
                    var cells2 = [];
                    for (var k2 = r2; k2 < end2; k2++)
                        cells2.push([k2, c2]);
                    run(cells2);
                }
                r2 = end2;
            }
        }
        return Object.keys(found).map(function (key) { return found[key]; });
    }

    function exchange(a, b) {
        var t = board[a.r][a.c];
        board[a.r][a.c] = board[b.r][b.c];
        board[b.r][b.c] = t;
    }

    function hasMove() {
        for (var r = 0; r < SIZE; r++) {
            for (var c = 0; c < SIZE; c++) {
                var here = { r: r, c: c };
                var pairs = [{ r: r, c: c + 1 }, { r: r + 1, c: c }];
                for (var k = 0; k < pairs.length; k++) {
                    var there = pairs[k];
                    if (there.r >= SIZE || there.c >= SIZE)
                        continue;
                    exchange(here, there);
                    var found = matches().length > 0;
                    exchange(here, there);
                    if (found)
                        return true;
                }
            }
        }
        return false;
    }

    // Swaps two cells, the tiles sliding from where they were.
    function slideSwap(a, b) {
        exchange(a, b);
        var ta = board[a.r][a.c];
        var tb = board[b.r][b.c];
        ta.ox = (b.c - a.c) * CELL;
        ta.oy = (b.r - a.r) * CELL;
        tb.ox = (a.c - b.c) * CELL;
        tb.oy = (a.r - b.r) * CELL;
        speed = 0.4;
        phase = "move";
    }

    function trySwap(a, b) {
        if (phase !== "idle" || Math.abs(a.r - b.r) + Math.abs(a.c - b.c) !== 1)
            return;
        selected = null;
        swapped = { a: a, b: b, back: false };
        moveSound.currentTime = 0;
        play(moveSound);
        slideSwap(a, b);
    }

    function startClear(cells) {
        clearing = cells;
        clearStart = last;
        phase = "clear";
    }

    // The blocks fall into the holes; new ones drop in from above.
    function fall() {
        for (var c = 0; c < SIZE; c++) {
            var write = SIZE - 1;
            for (var r = SIZE - 1; r >= 0; r--) {
                var t = board[r][c];
                if (!t)
                    continue;
                if (write !== r) {
                    board[write][c] = t;
                    board[r][c] = null;
                    t.oy -= (write - r) * CELL;
                }
                write--;
            }
            for (var k = write; k >= 0; k--) {
                var fresh = tile(rand(COLORS.length));
                fresh.oy = -(write + 1) * CELL - 8;
                board[k][c] = fresh;
            }
        }
        speed = 0.8;
        phase = "move";
    }

    // Tiles in place: what the board does next.
    function settled() {
        var found = matches();
        if (swapped && found.length === 0) {
            if (!swapped.back) {
                swapped.back = true;
                slideSwap(swapped.a, swapped.b);
                return;
            }
            swapped = null;
            phase = "idle";
            return;
        }
        if (swapped) {
            swapped = null;
            moves--;
            combo = 0;
        }
        if (found.length > 0) {
            startClear(found);
            return;
        }
        combo = 0;
        if (moves <= 0) {
            best = Math.max(best, score);
            phase = "over";
            return;
        }
        phase = "idle";
        if (!hasMove()) {
            fill();
            note("没有可交换的方块，重新洗牌");
        }
    }

    function note(text) {
        flash = { text: text, until: last + 1500 };
    }

    function restart() {
        score = 0;
        moves = MOVES;
        combo = 0;
        selected = null;
        swapped = null;
        fill();
        phase = "idle";
    }

    function step(dt) {
        if (phase === "move") {
            var moving = false;
            for (var r = 0; r < SIZE; r++) {
                for (var c = 0; c < SIZE; c++) {
                    var t = board[r][c];
                    if (!t)
                        continue;
                    var d = speed * dt;
                    t.ox = Math.abs(t.ox) <= d ? 0 : t.ox - Math.sign(t.ox) * d;
                    t.oy = Math.abs(t.oy) <= d ? 0 : t.oy - Math.sign(t.oy) * d;
                    if (t.ox !== 0 || t.oy !== 0)
                        moving = true;
                }
            }
            if (!moving)
                settled();
        } else if (phase === "clear") {
            var progress = Math.min(1, (last - clearStart) / 220);
            clearing.forEach(function (cell) {
                var t = board[cell[0]][cell[1]];
                if (t)
                    t.alpha = 1 - progress;
            });
            if (progress >= 1) {
                combo++;
                score += clearing.length * 10 * combo;
                if (combo > 1)
                    note("连击 ×" + combo);
                clearing.forEach(function (cell) { board[cell[0]][cell[1]] = null; });
                clearing = [];
                fall();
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

    // A mark per colour, so that colours are told apart by shape too.
    function mark(color, cx, cy) {
        ctx.fillStyle = "rgba(255,255,255,0.85)";
        ctx.beginPath();
        var s = 8;
        switch (color) {
        case 0:
            ctx.arc(cx, cy, s, 0, Math.PI * 2);
            break;
        case 1:
            ctx.moveTo(cx, cy - s); ctx.lineTo(cx + s, cy); ctx.lineTo(cx, cy + s); ctx.lineTo(cx - s, cy);
            break;
        case 2:
            ctx.moveTo(cx, cy - s); ctx.lineTo(cx + s, cy + s); ctx.lineTo(cx - s, cy + s);
            break;
        case 3:
            ctx.rect(cx - s * 0.8, cy - s * 0.8, s * 1.6, s * 1.6);
            break;
        case 4:
            for (var k = 0; k < 10; k++) {
                var angle = -Math.PI / 2 + k * Math.PI / 5;
                var radius = k % 2 ? s * 0.45 : s;
                ctx.lineTo(cx + Math.cos(angle) * radius, cy + Math.sin(angle) * radius);
            }
            break;
        default:
            ctx.arc(cx, cy, s, 0, Math.PI);
        }
        ctx.closePath();
        ctx.fill();
    }

    function draw() {
        ctx.fillStyle = "#20242c";
        ctx.fillRect(0, 0, canvas.width, canvas.height);
        ctx.fillStyle = "#fff";
        ctx.font = "bold 16px sans-serif";
        ctx.textBaseline = "middle";
        ctx.textAlign = "left";
        ctx.fillText("得分 " + score, LEFT, 24);
        ctx.textAlign = "right";
        ctx.fillText("步数 " + moves, LEFT + SIZE * CELL, 24);
        ctx.textAlign = "center";
        if (flash.until > last) {
            ctx.fillStyle = "#ffd166";
            ctx.fillText(flash.text, canvas.width / 2, 24);
        }

        ctx.save();
        ctx.beginPath();
        ctx.rect(LEFT, TOP, SIZE * CELL, SIZE * CELL);
        ctx.clip();
        ctx.fillStyle = "#2c323d";
        ctx.fillRect(LEFT, TOP, SIZE * CELL, SIZE * CELL);
        for (var r = 0; r < SIZE; r++) {
            for (var c = 0; c < SIZE; c++) {
                var t = board[r][c];
                if (!t)
                    continue;
                var x = LEFT + c * CELL + t.ox;
                var y = TOP + r * CELL + t.oy;
                ctx.globalAlpha = Math.max(0, t.alpha);
                roundRect(x + 3, y + 3, CELL - 6, CELL - 6, 9);
                ctx.fillStyle = COLORS[t.color];
                ctx.fill();
                if (selected && selected.r === r && selected.c === c) {
                    ctx.lineWidth = 3;
                    ctx.strokeStyle = "#fff";
                    ctx.stroke();
                }
                mark(t.color, x + CELL / 2, y + CELL / 2);
                ctx.globalAlpha = 1;
            }
        }
        ctx.restore();

        ctx.fillStyle = "#9aa3b2";
        ctx.font = "13px sans-serif";
        ctx.fillText("滑动方块，或先点一个再点相邻的交换", canvas.width / 2, TOP + SIZE * CELL + 14);

        if (phase === "over") {
            ctx.fillStyle = "rgba(0,0,0,0.7)";
            ctx.fillRect(0, 0, canvas.width, canvas.height);
            ctx.fillStyle = "#fff";
            ctx.font = "bold 22px sans-serif";
            ctx.fillText("步数用完", canvas.width / 2, canvas.height / 2 - 40);
            ctx.font = "16px sans-serif";
            ctx.fillText("得分 " + score + "　最高 " + best, canvas.width / 2, canvas.height / 2);
            ctx.fillText("点击重新开始", canvas.width / 2, canvas.height / 2 + 36);
        }
    }

    function cellAt(point) {
        var c = Math.floor((point.x - LEFT) / CELL);
        var r = Math.floor((point.y - TOP) / CELL);
        if (r < 0 || c < 0 || r >= SIZE || c >= SIZE)
            return null;
        return { r: r, c: c };
    }

    canvas.addEventListener("pointerdown", function (event) {
        event.preventDefault();
        allowSounds();
        if (phase === "over") {
            restart();
            return;
        }
        var point = window.H5Bridge.point(canvas, event);
        var cell = cellAt(point);
        drag = cell ? { cell: cell, x: point.x, y: point.y } : null;
        if (canvas.setPointerCapture)
            canvas.setPointerCapture(event.pointerId);
    });

    canvas.addEventListener("pointermove", function (event) {
        if (!drag)
            return;
        var point = window.H5Bridge.point(canvas, event);
        var dx = point.x - drag.x;
        var dy = point.y - drag.y;
        if (Math.max(Math.abs(dx), Math.abs(dy)) < CELL * 0.4)
            return;
        var from = drag.cell;
        var to = Math.abs(dx) > Math.abs(dy) ? { r: from.r, c: from.c + (dx > 0 ? 1 : -1) }
                                              : { r: from.r + (dy > 0 ? 1 : -1), c: from.c };
        drag = null;
        if (to.r >= 0 && to.c >= 0 && to.r < SIZE && to.c < SIZE)
            trySwap(from, to);
    });

    canvas.addEventListener("pointerup", function () {
        if (!drag)
            return;
        var cell = drag.cell;
        drag = null;
        if (phase !== "idle")
            return;
        if (selected && Math.abs(selected.r - cell.r) + Math.abs(selected.c - cell.c) === 1)
            trySwap(selected, cell);
        else if (selected && selected.r === cell.r && selected.c === cell.c)
            selected = null;
        else
            selected = cell;
    });

    window.H5Game = {
        paid: function () {
            moves += 5;
            if (phase === "over")
                phase = "idle";
            note("充值成功，步数 +5");
        }
    };

    function frame(now) {
        var dt = last ? Math.min(50, now - last) : 16;
        last = now;
        step(dt);
        draw();
        window.requestAnimationFrame(frame);
    }

    fill();
    window.requestAnimationFrame(frame);
})();
