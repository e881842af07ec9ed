-- The coupon centre ("couponlist_v2"): the limited-time list and the members' weekly and
-- monthly lists, with windows that move with the sandbox day (offsets from midnight UTC+8), so
-- that at noon some are open, some count down to their opening and some are closed. The points
-- mall's list is data/61-mall-vouchers.sql.
INSERT INTO vouchers (coupon_id, gameid, title, amount, use_amount, total, remain, starttime, endtime, zone, open_offset,
    close_offset, range, goods_type, game_type, integral, user_limit_count, valid_days, goods_pic) VALUES
    (2401, 0, '全场通用满30减8', '8', '30', 100, 64, 0, 0, 'limit', 36000, 79200, '全部游戏(H5除外)', 1, 0, 0, 1, 7, ''),
    (2402, 0, '午间限时满100减30', '30', '100', 50, 50, 0, 0, 'limit', 46800, 86399, '全部BT游戏', 2, 1, 0, 1, 7, ''),
    (2403, 0, '夜场满500减188', '188', '500', 20, 20, 0, 0, 'limit', 72000, 86399, '全部H5游戏', 2, 3, 0, 1, 7, ''),
    (2404, 0, '早场满50减15', '15', '50', 80, 31, 0, 0, 'limit', 28800, 39600, '全部折扣游戏', 2, 2, 0, 1, 7, ''),
    (2405, 0, '抢光了满20减5', '5', '20', 60, 0, 0, 0, 'limit', 0, 86399, '全部游戏(H5除外)', 1, 0, 0, 1, 7, ''),
    (2406, 0, '大额满3000减1000', '1000', '3000', 5, 5, 0, 0, 'limit', 0, 86399, '全部BT游戏', 2, 1, 0, 1, 7, ''),
    (2411, 0, '会员周周领满30减10', '10', '30', 0, 0, 0, 0, 'week', 0, 86399, '全部游戏(H5除外)', 1, 0, 0, 1, 7, ''),
    (2412, 0, '会员周周领满100减40', '40', '100', 0, 0, 0, 0, 'week', 64800, 86399, '全部BT游戏', 2, 1, 0, 1, 7, ''),
    (2413, 0, '会员周周领满10减3', '3', '10', 0, 0, 0, 0, 'week', 0, 36000, '全部游戏(H5除外)', 1, 0, 0, 1, 7, ''),
    (2421, 0, '会员月月领满200减80', '80', '200', 0, 0, 0, 0, 'month', 0, 86399, '全部游戏(H5除外)', 1, 0, 0, 1, 30, ''),
    (2422, 0, '会员月月领满1000减300', '300', '1000', 30, 0, 0, 0, 'month', 0, 86399, '全部BT游戏', 2, 1, 0, 1, 30, '');

-- The banner between the two lists of each zone: entries by application ("appid" "4" is the
-- signed edition's; this client takes the first other one).
CREATE TABLE coupon_banners (
    id INTEGER PRIMARY KEY,
    appid TEXT NOT NULL,
    pic TEXT NOT NULL,
    page_type TEXT NOT NULL,
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO coupon_banners (id, appid, pic, page_type, param) VALUES
    (1, '4', '{web}/img/banner/102.png', 'vip_center', '{}'),
    (2, '1', '{web}/img/banner/101.png', 'gameinfo', '{"gameid":"101","game_type":"1"}');
