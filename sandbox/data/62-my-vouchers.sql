-- The my-vouchers page's samples: vouchers that only claims, codes and prizes hand out (zone '',
-- no stock: nobody claims them from a list), the demo users' claims of them in each state, the
-- voucher codes, the gift-code exchanges and the games that general vouchers do not count in.
INSERT INTO vouchers (coupon_id, gameid, title, amount, use_amount, total, remain, starttime, endtime, range, game_type,
    valid_days) VALUES
    (2301, 0, '通用首充券 满10减5', '5', '10', 0, 0, 0, 0, '全部游戏(H5除外)', 0, 30),
    (2302, 206, '星际指挥官 满50减15', '15', '50', 0, 0, 0, 0, '星际指挥官', 2, 30),
    (2303, 303, '三国点将录 满20减8', '8', '20', 0, 0, 0, 0, '三国点将录', 3, 15),
    (2304, 0, '通用8元券 满30可用', '8', '30', 0, 0, 0, 0, '全部游戏（BT游戏除外）', 0, 30),
    (2305, 0, '兑换码专享券 满20减10', '10', '20', 0, 0, 0, 0, '全部游戏(H5除外)', 0, 7),
    (2306, 0, '新人礼券 满6减3', '3', '6', 0, 0, 0, 0, '全部游戏', 0, 30);

-- Unused until 2030-12-31 23:59 (+08:00), used in February 2024, expired on 2024-02-01 00:00 (+08:00).
INSERT INTO voucher_claims (uid, coupon_id, claimed, expires, used, source) VALUES
    (10001, 2301, 1706745600, 1924963199, 0, 'claim'),
    (10001, 2302, 1706832000, 1924963199, 0, 'claim'),
    (10001, 2303, 1706918400, 1924963199, 0, 'code'),
    (10001, 2304, 1704067200, 1924963199, 1707900000, 'claim'),
    (10001, 2306, 1703000000, 1706716800, 0, 'claim'),
    (10002, 2301, 1706745600, 1924963199, 0, 'claim'),
    (10002, 2304, 1706832000, 1924963199, 0, 'exchange'),
    (10002, 2302, 1704067200, 1924963199, 1708000000, 'claim'),
    (10002, 2303, 1704153600, 1924963199, 1708100000, 'claim'),
    (10002, 2306, 1703000000, 1706716800, 0, 'claim');

-- Voucher codes ("coupon_code_activate"): each usable once, by whoever types it first.
CREATE TABLE voucher_codes (
    code TEXT PRIMARY KEY,
    coupon_id INTEGER NOT NULL,
    used_by INTEGER NOT NULL DEFAULT 0,
    used_at INTEGER NOT NULL DEFAULT 0
);
INSERT INTO voucher_codes (code, coupon_id) VALUES
    ('ZT2024VIP', 2305), ('WELCOME10', 2305), ('SPRING88', 2301), ('GIFT2024', 2306);

-- What the users got for gift codes ("user_gift_code_record"): the code, the reward as text and
-- the time of the exchange.
CREATE TABLE gift_code_exchanges (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    code TEXT NOT NULL,
    remarks TEXT NOT NULL,
    addtime INTEGER NOT NULL
);
CREATE INDEX gift_code_exchanges_user ON gift_code_exchanges (uid, addtime);
INSERT INTO gift_code_exchanges (uid, code, remarks, addtime) VALUES
    (10002, 'NEWYEAR2024', '平台币×20', 1704067260),
    (10002, 'SPRINGGIFT', '积分×100、通用首充券5元', 1707840000),
    (10002, 'VIPWEEK', '会员体验卡3天', 1709000000);

-- The games that general vouchers do not count in ("gamelist" with "unable_coupon" "1").
CREATE TABLE voucher_excluded_games (
    gameid INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL
);
INSERT INTO voucher_excluded_games (gameid, sort) VALUES
    (104, 1), (105, 2), (106, 3), (107, 4), (108, 5), (203, 6), (205, 7);
