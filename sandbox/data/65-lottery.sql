-- The points lucky wheel. Its picture ({web}/img/lottery/wheel.png) shows eight sectors numbered
-- 1 to 8 clockwise from the top; each sector holds one prize: 'integral' points, 'coupon' a
-- voucher of the catalogue (its coupon_id; the prize vouchers are 2500 to 2599, out of every
-- list and never claimable with "get_coupon"), 'vip' PLUS membership days, 'thanks' nothing.
-- amount is the points or days, for a voucher its value in yuan. weight is the sector's share
-- of the draw.
CREATE TABLE lottery_prizes (
    reward_id INTEGER PRIMARY KEY CHECK (reward_id BETWEEN 1 AND 8),
    type TEXT NOT NULL CHECK (type IN ('integral', 'coupon', 'vip', 'thanks')),
    amount INTEGER NOT NULL DEFAULT 0,
    coupon_id INTEGER NOT NULL DEFAULT 0,
    remarks TEXT NOT NULL,
    weight INTEGER NOT NULL CHECK (weight >= 0)
);
INSERT INTO lottery_prizes (reward_id, type, amount, coupon_id, remarks, weight) VALUES
    (1, 'coupon', 20, 2501, '20元代金券', 1),
    (2, 'integral', 5, 0, '5积分', 6),
    (3, 'thanks', 0, 0, '谢谢参与', 8),
    (4, 'vip', 7, 0, '7天PLUS会员', 1),
    (5, 'integral', 20, 0, '20积分', 3),
    (6, 'coupon', 5, 2502, '5元代金券', 3),
    (7, 'thanks', 0, 0, '谢谢参与', 8),
    (8, 'integral', 50, 0, '50积分', 1);

INSERT INTO vouchers (coupon_id, gameid, title, amount, use_amount, total, remain, starttime, endtime, range, goods_type,
    valid_days) VALUES
    (2501, 0, '20元代金券', '20', '100', 0, 0, 0, 0, '全部游戏(H5除外)', 1, 7),
    (2502, 0, '5元代金券', '5', '30', 0, 0, 0, 0, '全部游戏(H5除外)', 1, 7);

-- The draws the tests queue: the next draw of a user takes that user's first queued sector
-- (uid 0 serves anybody) and removes it. With none queued, the draw is the deterministic one
-- of the sandbox (the weights over the user's number of draws so far).
CREATE TABLE lottery_next_draws (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL DEFAULT 0,
    reward_id INTEGER NOT NULL CHECK (reward_id BETWEEN 1 AND 8)
);

-- Every draw made, with the sandbox day (midnight UTC+8) it counts in: a user draws at most 10
-- times a day, a member 11. Prizes but 'thanks' are the user's prize records and the winners
-- of the page's ticker.
CREATE TABLE lottery_draws (
    draw_id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    day INTEGER NOT NULL,
    drawn INTEGER NOT NULL,
    reward_id INTEGER NOT NULL,
    type TEXT NOT NULL,
    remarks TEXT NOT NULL
);
CREATE INDEX lottery_draws_user ON lottery_draws (uid, day);
INSERT INTO lottery_draws (uid, day, drawn, reward_id, type, remarks) VALUES
    (10003, 1709136000, 1709170000, 5, 'integral', '20积分'),
    (10004, 1709136000, 1709172000, 1, 'coupon', '20元代金券'),
    (10005, 1709136000, 1709180000, 4, 'vip', '7天PLUS会员'),
    (10006, 1709136000, 1709190000, 8, 'integral', '50积分');
