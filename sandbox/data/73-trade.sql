-- The account-trading market: listings of demo001, demo002 and other players in every state,
-- their screenshots, the trade orders, and the players' game sub-accounts with their recharges
-- (read by the selling choosers, the recycling and the rebates).

-- The recommend page's three listings, with their facts.
UPDATE trade_goods SET seller_uid = 10003, xh_username = 'p3xh101', xh_showname = '舰长', xh_ctime = 1790000000,
    xh_pay_total = 3280, server_info = '双线1服', goods_description = '满级舰队，三艘传说战舰全部满星，资源充足。',
    created = 1709164000, verify_time = 1709251200 WHERE gid = 701;
UPDATE trade_goods SET seller_uid = 10004, xh_username = 'p4xh102', xh_showname = '剑客', xh_ctime = 1791000000,
    xh_pay_total = 1520.5, server_info = '江湖5区', goods_description = '全门派满级，神兵龙渊已觉醒，外观齐全。',
    created = 1709078000, verify_time = 1709164800 WHERE gid = 702;
UPDATE trade_goods SET seller_uid = 10005, xh_username = 'p5xh202', xh_showname = '散仙', xh_ctime = 1792000000,
    xh_pay_total = 860, server_info = '仙界2服', goods_description = '渡劫期角色，双仙宠满阶，法宝三件。',
    created = 1708992000, verify_time = 1709078400 WHERE gid = 703;

INSERT INTO trade_goods (gid, gameid, goods_title, goods_pic, goods_price, show_time, seller_uid, status,
    xh_username, xh_showname, xh_ctime, xh_pay_total, xh_passwd, server_info, goods_description, fail_reason,
    created, verify_time, trade_time, buyer_uid) VALUES
    -- demo001's listings, one per state.
    (710, 101, '星河战纪 满V战舰号 送坐骑', '{web}/img/shot/1.png', 100, 1796832000, 10001, 3,
     'd1xh101b', '星河小号2', 1795795200, 1234.5, 'sx2026', '双线3服', '战舰全满级，月卡剩余20天，适合新手直接上手。', '',
     1796800000, 1796832000, 0, 0),
    (711, 202, '九州仙缘 元婴期 双法宝', '{web}/img/shot/2.png', 100, 1796918400, 10001, 3,
     'd1xh202b', '仙缘小号2', 1795000000, 520, '', '仙界1服', '元婴期角色，两件橙色法宝，宗门贡献高。', '',
     1796900000, 1796918400, 0, 0),
    (712, 101, '星河战纪 新手号 资源多', '{web}/img/shot/3.png', 66, 1797100000, 10001, 1,
     'd1xh101c', '星河小号3', 1796000000, 98, '', '双线3服', '刚满三十级，背包资源很多，适合练级。', '',
     1797100000, 0, 0, 0),
    (713, 202, '九州仙缘 筑基号', '{web}/img/shot/1.png', 30, 1797000000, 10001, -1,
     'd1xh202c', '仙缘小号3', 1796100000, 45, '', '仙界1服', '筑基期角色，适合过渡。', '截图与描述不符，请重新上传游戏截图',
     1797000000, 0, 0, 0),
    (714, 101, '星河战纪 舰队号', '{web}/img/shot/2.png', 200, 1796500000, 10001, -2,
     'd1xh101d', '星河小号4', 1794000000, 300, '', '双线2服', '舰队等级四十，两艘紫色战舰。', '',
     1796400000, 1796500000, 0, 0),
    (715, 202, '九州仙缘 化神期 仙宠满阶', '{web}/img/shot/3.png', 288, 1796700000, 10001, 10,
     'd1xh202d', '仙缘小号4', 1793000000, 1888, 'xy8866', '仙界2服', '化神期角色，仙宠满阶，坐骑三只。', '',
     1796400000, 1796450000, 1796700000, 10002),
    -- demo002's listing.
    (716, 102, '龙渊剑歌 峨眉满级 神兵两把', '{web}/img/shot/2.png', 260, 1797000000, 10002, 3,
     'd2xh102b', '龙渊小号2', 1794500000, 2100, 'ly1234', '江湖2区', '峨眉满级，两把神兵，帮派职位可转。', '',
     1796990000, 1797000000, 0, 0),
    -- Other players' listings on sale; 龙渊剑歌 (102) has five.
    (720, 102, '龙渊剑歌 少林号 战力榜前十', '{web}/img/shot/1.png', 520, 1796900000, 10005, 3,
     'p5xh102', '少林小号', 1793500000, 5200, 'sl5200', '江湖1区', '战力榜前十，少林满级，坐骑十只。', '',
     1796890000, 1796900000, 0, 0),
    (721, 102, '龙渊剑歌 武当号 平民玩家', '{web}/img/shot/3.png', 45, 1796950000, 10006, 3,
     'p6xh102', '武当小号', 1795500000, 60, '', '江湖3区', '平民玩家，武当六十级。', '',
     1796940000, 1796950000, 0, 0),
    (722, 102, '龙渊剑歌 丐帮号 外观齐全', '{web}/img/shot/2.png', 168, 1797050000, 10003, 3,
     'p3xh102', '丐帮小号', 1794800000, 980, '', '江湖2区', '丐帮满级，限定外观全部收集。', '',
     1797040000, 1797050000, 0, 0),
    (723, 103, '幻海传说 满卡组 GM特权', '{web}/img/shot/1.png', 388, 1796600000, 10004, 3,
     'p4xh103', '海王', 1792000000, 2888, 'hh0001', '深海1服', '三百张卡牌收集九成，GM特权已激活。', '',
     1796590000, 1796600000, 0, 0),
    (724, 104, '铁甲纪元 军团长 千抽号', '{web}/img/shot/2.png', 128, 1796650000, 10005, 3,
     'p5xh104', '铁甲军团', 1793000000, 700, '', '钢铁4服', '军团长账号，千抽已用完，五星机甲六台。', '',
     1796640000, 1796650000, 0, 0),
    (725, 201, '苍穹之翼 王牌飞行员', '{web}/img/shot/3.png', 78, 1796700000, 10006, 3,
     'p6xh201', '王牌', 1794000000, 320, '', '云端1服', '五架满改战机，竞技场王牌段位。', '',
     1796690000, 1796700000, 0, 0),
    (726, 203, '萌宠大冒险 全图鉴', '{web}/img/shot/1.png', 36, 1796750000, 10003, 3,
     'p3xh203', '宠物大师', 1795000000, 150, '', '森林1服', '萌宠图鉴全收集，稀有宠物十只。', '',
     1796740000, 1796750000, 0, 0),
    (727, 205, '沙海遗迹 探险家 全遗迹', '{web}/img/shot/2.png', 58, 1796800000, 10004, 3,
     'p4xh205', '探险家', 1794500000, 260, '', '沙漠2服', '全部遗迹已解锁，神器三件。', '',
     1796790000, 1796800000, 0, 0),
    (728, 301, '方块消消乐 满关卡', '{web}/img/shot/3.png', 12, 1796850000, 10005, 3,
     'p5xh301', '消除达人', 1795500000, 30, '', '全服', '全部关卡三星通关。', '',
     1796840000, 1796850000, 0, 0),
    (729, 1101, '龙城传奇 战神号', '{web}/img/shot/1.png', 666, 1796880000, 10006, 3,
     'p6xh1101', '龙城战神', 1792500000, 6600, 'lc6666', '传奇1区', '战神称号，全身传说装备。', '',
     1796870000, 1796880000, 0, 0),
    (730, 106, '神域召唤 SSR全收集', '{web}/img/shot/2.png', 450, 1796920000, 10003, 3,
     'p3xh106', '召唤师', 1793800000, 3100, '', '神域3服', 'SSR式神全部收集，御魂满六星。', '',
     1796910000, 1796920000, 0, 0),
    -- Recent deals.
    (740, 101, '星河战纪 旗舰号', '{web}/img/shot/3.png', 888, 1797080000, 10006, 10,
     'p6xh101', '旗舰', 1791000000, 8000, 'qj8888', '双线1服', '旗舰级舰队，全服前五。', '',
     1796000000, 1796100000, 1797080000, 10003),
    (741, 204, '王城争霸 国王号', '{web}/img/shot/1.png', 999, 1797090000, 10004, 10,
     'p4xh204', '国王', 1790500000, 9999, '', '王城1服', '国王称号，主城三十级。', '',
     1796200000, 1796300000, 1797090000, 10005),
    (742, 207, '梦幻花园 满庄园', '{web}/img/shot/2.png', 66, 1797060000, 10005, 10,
     'p5xh207', '园丁', 1794200000, 180, '', '花园1服', '庄园满级，稀有花卉全收集。', '',
     1796300000, 1796400000, 1797060000, 10006);

-- Screenshots, in their listing's order (sort). A width of 0 is drawn square.
CREATE TABLE trade_goods_pics (
    pid INTEGER PRIMARY KEY AUTOINCREMENT,
    gid INTEGER NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    pic_path TEXT NOT NULL,
    pic_width INTEGER NOT NULL DEFAULT 0,
    pic_height INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX trade_goods_pics_goods ON trade_goods_pics (gid, sort);
INSERT INTO trade_goods_pics (pid, gid, sort, pic_path, pic_width, pic_height) VALUES
    (12, 710, 1, '{web}/img/shot/1.png', 750, 1334),
    (57, 710, 2, '{web}/img/shot/2.png', 750, 1334),
    (58, 710, 3, '{web}/img/shot/3.png', 1334, 750),
    (101, 701, 1, '{web}/img/shot/1.png', 750, 1334),
    (102, 701, 2, '{web}/img/shot/2.png', 750, 1334),
    (103, 701, 3, '{web}/img/shot/3.png', 750, 1334),
    (104, 702, 1, '{web}/img/shot/2.png', 750, 1334),
    (105, 702, 2, '{web}/img/shot/3.png', 750, 1334),
    (106, 702, 3, '{web}/img/shot/1.png', 750, 1334),
    (107, 711, 1, '{web}/img/shot/2.png', 750, 1334),
    (108, 711, 2, '{web}/img/shot/1.png', 750, 1334),
    (109, 711, 3, '{web}/img/shot/3.png', 750, 1334),
    (110, 715, 1, '{web}/img/shot/3.png', 750, 1334),
    (111, 715, 2, '{web}/img/shot/1.png', 750, 1334),
    (112, 715, 3, '{web}/img/shot/2.png', 750, 1334),
    (113, 716, 1, '{web}/img/shot/2.png', 750, 1334),
    (114, 716, 2, '{web}/img/shot/3.png', 750, 1334),
    (115, 716, 3, '{web}/img/shot/1.png', 750, 1334),
    (116, 720, 1, '{web}/img/shot/1.png', 0, 0),
    (117, 720, 2, '{web}/img/shot/2.png', 750, 1334),
    (118, 720, 3, '{web}/img/shot/3.png', 750, 1334);

-- Trade orders: one per "trade_goods_order". An unpaid order reserves its listing (status 4)
-- until expires (the listing's reservation has ended when expires - now <= 0); state 'unpaid',
-- 'paid', 'cancelled' or 'expired'.
CREATE TABLE trade_orders (
    out_trade_no TEXT PRIMARY KEY,
    gid INTEGER NOT NULL,
    buyer_uid INTEGER NOT NULL,
    pay_type TEXT NOT NULL,
    currency_code TEXT NOT NULL,
    amount REAL NOT NULL,
    created INTEGER NOT NULL,
    expires INTEGER NOT NULL,
    state TEXT NOT NULL DEFAULT 'unpaid'
);
CREATE INDEX trade_orders_goods ON trade_orders (gid, state);
CREATE INDEX trade_orders_buyer ON trade_orders (buyer_uid, state);

-- The players' game sub-accounts ("xh"). recycled: the time the sub-account was recycled for
-- wallet credit, 0 while its player holds it.
CREATE TABLE sub_accounts (
    xh_username TEXT PRIMARY KEY,
    uid INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    xh_showname TEXT NOT NULL,
    created INTEGER NOT NULL,
    recycled INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX sub_accounts_user ON sub_accounts (uid, gameid);
INSERT INTO sub_accounts (xh_username, uid, gameid, xh_showname, created) VALUES
    ('d1xh101a', 10001, 101, '星河小号1', 1795000000),
    ('d1xh101b', 10001, 101, '星河小号2', 1795795200),
    ('d1xh202a', 10001, 202, '仙缘小号1', 1795100000),
    ('d1xh202b', 10001, 202, '仙缘小号2', 1795000000),
    ('d2xh102a', 10002, 102, '龙渊小号1', 1794000000),
    ('d2xh102b', 10002, 102, '龙渊小号2', 1794500000),
    ('d2xh201a', 10002, 201, '苍穹小号1', 1794600000),
    ('d2xh201b', 10002, 201, '苍穹小号2', 1794700000);

-- Recharges made in a game with a sub-account, one row per recharge day (day_time the day's
-- midnight UTC+8 in Unix seconds, amount in yuan; sid the game server's id).
CREATE TABLE game_recharges (
    recharge_id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    sid TEXT NOT NULL,
    xh_username TEXT NOT NULL,
    xh_showname TEXT NOT NULL,
    day_time INTEGER NOT NULL,
    amount REAL NOT NULL
);
CREATE INDEX game_recharges_user ON game_recharges (uid, gameid);
INSERT INTO game_recharges (uid, gameid, sid, xh_username, xh_showname, day_time, amount) VALUES
    (10001, 101, '3', 'd1xh101a', '星河小号1', 1796832000, 128),
    (10001, 101, '3', 'd1xh101b', '星河小号2', 1797004800, 30),
    (10001, 202, '1', 'd1xh202a', '仙缘小号1', 1796918400, 68),
    (10001, 202, '1', 'd1xh202b', '仙缘小号2', 1797091200, 6),
    (10002, 102, '2', 'd2xh102a', '龙渊小号1', 1796659200, 100),
    (10002, 102, '2', 'd2xh102a', '龙渊小号1', 1796832000, 200),
    (10002, 102, '2', 'd2xh102b', '龙渊小号2', 1797004800, 50),
    (10002, 201, '1', 'd2xh201a', '苍穹小号1', 1796745600, 328),
    (10002, 201, '1', 'd2xh201b', '苍穹小号2', 1797091200, 98),
    (10002, 102, '2', 'd2xh102a', '龙渊小号1', 1796400000, 80),
    (10002, 201, '1', 'd2xh201a', '苍穹小号1', 1796486400, 60);

-- Games that no longer support account transfer ("game_is_close").
CREATE TABLE trade_closed_games (
    gameid INTEGER PRIMARY KEY
);
