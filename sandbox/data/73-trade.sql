-- The account-trading market: listings of demo001, demo002 and other players in every state,
-- their screenshots, the trade orders, and the players' game sub-accounts with their recharges
-- (read by the selling choosers, the recycling and the rebates).

-- The recommend page's three listings, with their facts.
UPDATE trade_goods SET seller_uid = 10003, xh_username = 'p3xh101', xh_showname = '舰长', xh_ctime = 1701958400,
    xh_pay_total = 3280, server_info = '双线1服', goods_description = '满级舰队，三艘传说战舰全部满星，资源充足。',
    created = 1709164000, verify_time = 1709251200 WHERE gid = 701;
UPDATE trade_goods SET seller_uid = 10004, xh_username = 'p4xh102', xh_showname = '剑客', xh_ctime = 1702958400,
    xh_pay_total = 1520.5, server_info = '江湖5区', goods_description = '全门派满级，神兵龙渊已觉醒，外观齐全。',
    created = 1709078000, verify_time = 1709164800 WHERE gid = 702;
UPDATE trade_goods SET seller_uid = 10005, xh_username = 'p5xh202', xh_showname = '散仙', xh_ctime = 1703958400,
    xh_pay_total = 860, server_info = '仙界2服', goods_description = '渡劫期角色，双仙宠满阶，法宝三件。',
    created = 1708992000, verify_time = 1709078400 WHERE gid = 703;

INSERT INTO trade_goods (gid, gameid, goods_title, goods_pic, goods_price, show_time, seller_uid, status,
    xh_username, xh_showname, xh_ctime, xh_pay_total, xh_passwd, server_info, goods_description, fail_reason,
    created, verify_time, trade_time, buyer_uid) VALUES
    -- demo001's listings, one per state.
    (710, 101, '星河战纪 满V战舰号 送坐骑', '{web}/img/shot/1.png', 100, 1708790400, 10001, 3,
     'd1xh101b', '星河小号2', 1707753600, 1234.5, 'sx2026', '双线3服', '战舰全满级，月卡剩余20天，适合新手直接上手。', '',
     1708758400, 1708790400, 0, 0),
    (711, 202, '九州仙缘 元婴期 双法宝', '{web}/img/shot/2.png', 100, 1708876800, 10001, 3,
     'd1xh202b', '仙缘小号2', 1706958400, 520, '', '仙界1服', '元婴期角色，两件橙色法宝，宗门贡献高。', '',
     1708858400, 1708876800, 0, 0),
    (712, 101, '星河战纪 新手号 资源多', '{web}/img/shot/3.png', 66, 1709058400, 10001, 1,
     'd1xh101c', '星河小号3', 1707958400, 98, '', '双线3服', '刚满三十级，背包资源很多，适合练级。', '',
     1709058400, 0, 0, 0),
    (713, 202, '九州仙缘 筑基号', '{web}/img/shot/1.png', 30, 1708958400, 10001, -1,
     'd1xh202c', '仙缘小号3', 1708058400, 45, '', '仙界1服', '筑基期角色，适合过渡。', '截图与描述不符，请重新上传游戏截图',
     1708958400, 0, 0, 0),
    (714, 101, '星河战纪 舰队号', '{web}/img/shot/2.png', 200, 1708458400, 10001, -2,
     'd1xh101d', '星河小号4', 1705958400, 300, '', '双线2服', '舰队等级四十，两艘紫色战舰。', '',
     1708358400, 1708458400, 0, 0),
    (715, 202, '九州仙缘 化神期 仙宠满阶', '{web}/img/shot/3.png', 288, 1708658400, 10001, 10,
     'd1xh202d', '仙缘小号4', 1704958400, 1888, 'xy8866', '仙界2服', '化神期角色，仙宠满阶，坐骑三只。', '',
     1708358400, 1708408400, 1708658400, 10002),
    -- demo002's listing.
    (716, 102, '龙渊剑歌 峨眉满级 神兵两把', '{web}/img/shot/2.png', 260, 1708958400, 10002, 3,
     'd2xh102b', '龙渊小号2', 1706458400, 2100, 'ly1234', '江湖2区', '峨眉满级，两把神兵，帮派职位可转。', '',
     1708948400, 1708958400, 0, 0),
    -- Other players' listings on sale; 龙渊剑歌 (102) has five.
    (720, 102, '龙渊剑歌 少林号 战力榜前十', '{web}/img/shot/1.png', 520, 1708858400, 10005, 3,
     'p5xh102', '少林小号', 1705458400, 5200, 'sl5200', '江湖1区', '战力榜前十，少林满级，坐骑十只。', '',
     1708848400, 1708858400, 0, 0),
    (721, 102, '龙渊剑歌 武当号 平民玩家', '{web}/img/shot/3.png', 45, 1708908400, 10006, 3,
     'p6xh102', '武当小号', 1707458400, 60, '', '江湖3区', '平民玩家，武当六十级。', '',
     1708898400, 1708908400, 0, 0),
    (722, 102, '龙渊剑歌 丐帮号 外观齐全', '{web}/img/shot/2.png', 168, 1709008400, 10003, 3,
     'p3xh102', '丐帮小号', 1706758400, 980, '', '江湖2区', '丐帮满级，限定外观全部收集。', '',
     1708998400, 1709008400, 0, 0),
    (723, 103, '幻海传说 满卡组 GM特权', '{web}/img/shot/1.png', 388, 1708558400, 10004, 3,
     'p4xh103', '海王', 1703958400, 2888, 'hh0001', '深海1服', '三百张卡牌收集九成，GM特权已激活。', '',
     1708548400, 1708558400, 0, 0),
    (724, 104, '铁甲纪元 军团长 千抽号', '{web}/img/shot/2.png', 128, 1708608400, 10005, 3,
     'p5xh104', '铁甲军团', 1704958400, 700, '', '钢铁4服', '军团长账号，千抽已用完，五星机甲六台。', '',
     1708598400, 1708608400, 0, 0),
    (725, 201, '苍穹之翼 王牌飞行员', '{web}/img/shot/3.png', 78, 1708658400, 10006, 3,
     'p6xh201', '王牌', 1705958400, 320, '', '云端1服', '五架满改战机，竞技场王牌段位。', '',
     1708648400, 1708658400, 0, 0),
    (726, 203, '萌宠大冒险 全图鉴', '{web}/img/shot/1.png', 36, 1708708400, 10003, 3,
     'p3xh203', '宠物大师', 1706958400, 150, '', '森林1服', '萌宠图鉴全收集，稀有宠物十只。', '',
     1708698400, 1708708400, 0, 0),
    (727, 205, '沙海遗迹 探险家 全遗迹', '{web}/img/shot/2.png', 58, 1708758400, 10004, 3,
     'p4xh205', '探险家', 1706458400, 260, '', '沙漠2服', '全部遗迹已解锁，神器三件。', '',
     1708748400, 1708758400, 0, 0),
    (728, 301, '方块消消乐 满关卡', '{web}/img/shot/3.png', 12, 1708808400, 10005, 3,
     'p5xh301', '消除达人', 1707458400, 30, '', '全服', '全部关卡三星通关。', '',
     1708798400, 1708808400, 0, 0),
    (729, 1101, '龙城传奇 战神号', '{web}/img/shot/1.png', 666, 1708838400, 10006, 3,
     'p6xh1101', '龙城战神', 1704458400, 6600, 'lc6666', '传奇1区', '战神称号，全身传说装备。', '',
     1708828400, 1708838400, 0, 0),
    (730, 106, '神域召唤 SSR全收集', '{web}/img/shot/2.png', 450, 1708878400, 10003, 3,
     'p3xh106', '召唤师', 1705758400, 3100, '', '神域3服', 'SSR式神全部收集，御魂满六星。', '',
     1708868400, 1708878400, 0, 0),
    -- Recent deals.
    (740, 101, '星河战纪 旗舰号', '{web}/img/shot/3.png', 888, 1709038400, 10006, 10,
     'p6xh101', '旗舰', 1702958400, 8000, 'qj8888', '双线1服', '旗舰级舰队，全服前五。', '',
     1707958400, 1708058400, 1709038400, 10003),
    (741, 204, '王城争霸 国王号', '{web}/img/shot/1.png', 999, 1709048400, 10004, 10,
     'p4xh204', '国王', 1702458400, 9999, '', '王城1服', '国王称号，主城三十级。', '',
     1708158400, 1708258400, 1709048400, 10005),
    (742, 207, '梦幻花园 满庄园', '{web}/img/shot/2.png', 66, 1709018400, 10005, 10,
     'p5xh207', '园丁', 1706158400, 180, '', '花园1服', '庄园满级，稀有花卉全收集。', '',
     1708258400, 1708358400, 1709018400, 10006);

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
-- 'paid', 'cancelled' or 'expired'. amount: the price in whole units of currency_code, rounded
-- up (pay_gold_rates), as the purchase page shows it.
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
    ('d1xh101a', 10001, 101, '星河小号1', 1706958400),
    ('d1xh101b', 10001, 101, '星河小号2', 1707753600),
    ('d1xh202a', 10001, 202, '仙缘小号1', 1707058400),
    ('d1xh202b', 10001, 202, '仙缘小号2', 1706958400),
    ('d2xh102a', 10002, 102, '龙渊小号1', 1705958400),
    ('d2xh102b', 10002, 102, '龙渊小号2', 1706458400),
    ('d2xh201a', 10002, 201, '苍穹小号1', 1706558400),
    ('d2xh201b', 10002, 201, '苍穹小号2', 1706658400);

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
    (10001, 101, '3', 'd1xh101a', '星河小号1', 1708790400, 128),
    (10001, 101, '3', 'd1xh101b', '星河小号2', 1708963200, 30),
    (10001, 202, '1', 'd1xh202a', '仙缘小号1', 1708876800, 68),
    (10001, 202, '1', 'd1xh202b', '仙缘小号2', 1709049600, 6),
    (10002, 102, '2', 'd2xh102a', '龙渊小号1', 1708617600, 100),
    (10002, 102, '2', 'd2xh102a', '龙渊小号1', 1708790400, 200),
    (10002, 102, '2', 'd2xh102b', '龙渊小号2', 1708963200, 50),
    (10002, 201, '1', 'd2xh201a', '苍穹小号1', 1708704000, 328),
    (10002, 201, '1', 'd2xh201b', '苍穹小号2', 1709049600, 98),
    (10002, 102, '2', 'd2xh102a', '龙渊小号1', 1708358400, 80),
    (10002, 201, '1', 'd2xh201a', '苍穹小号1', 1708444800, 60);

-- Games that no longer support account transfer ("game_is_close").
CREATE TABLE trade_closed_games (
    gameid INTEGER PRIMARY KEY
);
