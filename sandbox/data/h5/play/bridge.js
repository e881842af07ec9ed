// The H5 games' bridge to the client: the page's buttons post the player's script messages,
// its pay buttons first make the player's own order on the sandbox, and the client reports a
// payment's outcome through backtogame(text). Each game's script draws on the canvas and may
// set window.H5Game.paid(result) to hear of a payment that succeeded.
(function () {
    "use strict";

    // The messages the player answers, by the element that posts each.
    var messages = {
        "ali-pay": "aliPay",
        "wx-pay": "wxPay",
        "kefu": "goToAppKefuCenterPage",
        "gift": "goToGiftPage",
        "reward": "goToH5Reward",
        "back": "h5Goback"
    };

    var gameid = document.body.getAttribute("data-game") || "";

    function show(text, kind) {
        var line = document.getElementById("result");
        if (!line)
            return;
        line.textContent = text;
        line.className = "result" + (kind ? " " + kind : "");
    }

    // The handler of `name`, or null outside the client (or in a frame it refuses).
    function handler(name) {
        var webkit = window.webkit;
        var handlers = webkit && webkit.messageHandlers;
        return (handlers && handlers[name]) || null;
    }

    function post(name, body) {
        var target = handler(name);
        if (!target) {
            show("请在客户端中打开游戏（" + name + "）", "bad");
            return false;
        }
        try {
            target.postMessage(body);
        } catch (error) {
            show("无法联系客户端：" + error.message, "bad");
            return false;
        }
        return true;
    }

    // The session the client appended to the page's address: "...index.html&token=..&uid=..".
    function session() {
        var address = String(window.location.pathname || "") + String(window.location.search || "");
        var found = {};
        var start = address.search(/[&?]/);
        if (start < 0)
            return found;
        address.substring(start + 1).split(/[&?]/).forEach(function (pair) {
            var equals = pair.indexOf("=");
            if (equals <= 0)
                return;
            var key = pair.substring(0, equals);
            var value = pair.substring(equals + 1);
            try {
                value = decodeURIComponent(value.replace(/\+/g, " "));
            } catch (error) {
                return;
            }
            if (key === "token" || key === "uid")
                found[key] = value;
        });
        return found;
    }

    // A player's order of the game's offer `kind` ("ali", "wx", "wxh5"): its pay data.
    function order(kind) {
        var user = session();
        if (!user.uid || user.uid === "0" || !user.token)
            return Promise.reject(new Error("请先登录后再充值"));
        var form = new URLSearchParams();
        form.set("kind", kind);
        form.set("uid", user.uid);
        form.set("token", user.token);
        return fetch("/play/" + encodeURIComponent(gameid) + "/order", {
            method: "POST",
            body: form,
            credentials: "same-origin",
            cache: "no-store"
        }).then(function (response) {
            return response.json().catch(function () {
                throw new Error("下单失败（" + response.status + "）");
            });
        }).then(function (reply) {
            if (!reply || reply.state !== "ok" || !reply.data)
                throw new Error((reply && reply.msg) || "下单失败");
            return reply.data;
        });
    }

    // What each pay message carries, from the order's pay data.
    var payBodies = {
        aliPay: function (data) {
            return { out_trade_no: data.out_trade_no || "", pay_str: data.pay_str || "" };
        },
        wxPay: function (data) {
            return {
                out_trade_no: data.out_trade_no || "",
                "package": data["package"] || "",
                wx_url: data.wx_url || "",
                wx_plug_url: data.wx_plug_url || ""
            };
        }
    };

    function busy(element, on) {
        if (on)
            element.classList.add("busy");
        else
            element.classList.remove("busy");
    }

    function pay(element, kind, name) {
        if (element.classList.contains("busy"))
            return;
        busy(element, true);
        show("正在下单…");
        order(kind).then(function (data) {
            busy(element, false);
            if (post(name, JSON.stringify({ data: payBodies[name](data) })))
                show("订单 " + (data.out_trade_no || "") + " 已提交，请完成支付");
        }, function (error) {
            busy(element, false);
            show(error.message, "bad");
        });
    }

    function wire(id, listener) {
        var element = document.getElementById(id);
        if (!element)
            return;
        element.addEventListener("click", function (event) {
            event.preventDefault();
            event.stopPropagation();
            listener(element);
        });
    }

    Object.keys(messages).forEach(function (id) {
        var name = messages[id];
        if (id === "ali-pay")
            wire(id, function (element) { pay(element, "ali", name); });
        else if (id === "wx-pay")
            wire(id, function (element) { pay(element, "wx", name); });
        else
            wire(id, function () { post(name, null); });
    });

    // The WeChat H5 payment: the order's own address, which the player hands to its web cashier.
    wire("wxh5-pay", function (element) {
        if (element.classList.contains("busy"))
            return;
        busy(element, true);
        order("wxh5").then(function (data) {
            busy(element, false);
            if (data.wx_url)
                window.location.href = data.wx_url;
        }, function (error) {
            busy(element, false);
            show(error.message, "bad");
        });
    });

    var routes = { "1": "支付宝", "2": "微信" };

    // Called by the client with the outcome of a payment, a JSON text
    // {"status": "1" | "2" | "3", "msg": ..., "type": "1" | "2"}; returns the line shown.
    window.backtogame = function (text) {
        var result = null;
        try {
            result = JSON.parse(String(text));
        } catch (error) {
            result = null;
        }
        if (!result || typeof result !== "object") {
            var raw = "支付结果：" + String(text);
            show(raw, "bad");
            return raw;
        }
        var status = String(result.status || "");
        var line = "支付结果：" + String(result.msg || "") + "（状态 " + status
            + (routes[result.type] ? "，" + routes[result.type] : "") + "）";
        show(line, status === "1" ? "ok" : "bad");
        if (status === "1" && window.H5Game && typeof window.H5Game.paid === "function")
            window.H5Game.paid(result);
        return line;
    };

    // Shared by the games: the canvas point of a pointer event, in the canvas's own units.
    window.H5Bridge = {
        point: function (canvas, event) {
            var box = canvas.getBoundingClientRect();
            var scaleX = box.width ? canvas.width / box.width : 1;
            var scaleY = box.height ? canvas.height / box.height : 1;
            return { x: (event.clientX - box.left) * scaleX, y: (event.clientY - box.top) * scaleY };
        },
        show: show
    };
})();
