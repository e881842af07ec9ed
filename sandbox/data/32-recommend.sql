-- The recommend page of the home tab ("index_page_recommend_v3"): its settings, pictures, menu,
-- notices, server-configured modules, plaques, genres, guides, trials and trade goods. The
-- games themselves come from the games table; lists of games are written as comma-separated
-- game ids, in display order.

-- module_line_num, user_today_signed and max_gameid as the reply sends them; the game lists of
-- the new-games strip (hot_games), of the "新游免费玩" entry (new_games) and of the limited-time
-- section (content_34_games, with its title and end time); the genre section's title. A shared
-- setting whose value is NULL is sent as null.
CREATE TABLE recommend_settings (name TEXT PRIMARY KEY, value TEXT);
INSERT INTO recommend_settings (name, value) VALUES
    ('module_line_num', '2'),
    ('user_today_signed', '0'),
    ('max_gameid', '205'),
    ('hot_games', '101,202,303,104,205,301'),
    ('new_games', '101,102,104,201,202'),
    ('content_34_title', '限时折扣(每日10点更新)'),
    ('content_34_endtime', '1924991999'),
    ('content_34_games', '201,202,203,204'),
    ('genre_title', '热门分类');

-- Pictures: kind 'banner' is the top carousel ("slider_list"), 'ad' the ad carousels and plaques
-- ("slider_list_2"). param is a router parameter dictionary (JSON).
CREATE TABLE recommend_pictures (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    title TEXT NOT NULL DEFAULT '',
    pic TEXT NOT NULL,
    page_type TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO recommend_pictures (id, kind, sort, title, pic, page_type, param) VALUES
    (1, 'banner', 10, '星河战纪 全新资料片', '{web}/img/banner/101.png', 'gameinfo', '{"gameid":"101","game_type":"1"}'),
    (2, 'banner', 20, '苍穹之翼 0.1折开服', '{web}/img/banner/201.png', 'gameinfo', '{"gameid":"201","game_type":"2"}'),
    (3, 'banner', 30, '极速飞车 即点即玩', '{web}/img/banner/302.png', 'gameinfo', '{"gameid":"302","game_type":"3"}'),
    (4, 'banner', 40, '龙渊剑歌 神兵降世', '{web}/img/banner/102.png', 'url', '{"target_url":"{web}/page/activity/spring.html"}'),
    (11, 'ad', 10, '九州仙缘 充值3折', '{web}/img/banner/202.png', 'gameinfo', '{"gameid":"202","game_type":"2"}'),
    (12, 'ad', 20, '灵狐物语 送VIP10', '{web}/img/banner/105.png', 'gameinfo', '{"gameid":"105","game_type":"1"}');

-- The nine entries of the icon menu; menu_id "1" to "9" name the page each opens.
CREATE TABLE recommend_menu (
    menu_id TEXT PRIMARY KEY,
    sort INTEGER NOT NULL,
    title TEXT NOT NULL,
    pic TEXT NOT NULL DEFAULT ''
);
INSERT INTO recommend_menu (menu_id, sort, title, pic) VALUES
    ('1', 10, '游戏分类', '{web}/img/game/101.png'),
    ('2', 20, '新游预约', '{web}/img/game/102.png'),
    ('3', 30, '新游免费玩', '{web}/img/game/103.png'),
    ('4', 40, '限时折扣', '{web}/img/game/201.png'),
    ('5', 50, '会员中心', '{web}/img/game/202.png'),
    ('6', 60, '领券中心', '{web}/img/game/203.png'),
    ('7', 70, '任务中心', '{web}/img/game/301.png'),
    ('8', 80, '账号交易', '{web}/img/game/302.png'),
    ('9', 90, '返利申请', '{web}/img/game/303.png');

-- The announcement strip ("luobogonggao"): icon, title, second line and the router jump.
CREATE TABLE recommend_notices (
    id INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL,
    pic TEXT NOT NULL DEFAULT '',
    title TEXT NOT NULL,
    intro TEXT NOT NULL DEFAULT '',
    page_type TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO recommend_notices (id, sort, pic, title, intro, page_type, param) VALUES
    (1, 10, '{web}/img/game/101.png', '星河战纪 新服今日10点开启', '上线即送VIP12与传说战舰', 'gameinfo', '{"gameid":"101","game_type":"1"}'),
    (2, 20, '', '代金券已到账，记得使用哦', '', 'coupon_record', '{}'),
    (3, 30, '{web}/img/game/202.png', '九州仙缘 充值3折活动进行中', '活动截止到本月底', 'url', '{"target_url":"{web}/page/activity/spring.html"}'),
    (4, 40, '', '平台维护公告', '', 'no_jump', '{}');

-- The server-configured modules ("game_manage_1234"), in reply order: style_id "1" grid,
-- "2" genre module, "3" limited-time discount; any other style draws nothing.
CREATE TABLE recommend_modules (
    id INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL,
    style_id TEXT NOT NULL,
    alias TEXT NOT NULL DEFAULT '',
    title TEXT NOT NULL,
    genre_id TEXT NOT NULL DEFAULT '0',
    extend_endtime TEXT NOT NULL DEFAULT '',
    gameids TEXT NOT NULL
);
INSERT INTO recommend_modules (id, sort, style_id, alias, title, genre_id, extend_endtime, gameids) VALUES
    (1, 10, '1', 'hot_bt', '热门BT游戏', '3', '', '101,102,103,104,105'),
    (2, 20, '2', 'all_games', '大家都在玩', '5', '', '101,102,103,104,105,201,202,203,204,205,301,302,303'),
    (3, 30, '3', 'flash', '限时秒杀(今日特惠)', '0', '1924991999', '201,202,203'),
    (4, 40, '1', 'h5', 'H5 即点即玩', '0', '', '301,302,303,304'),
    (5, 50, '2', 'discount', '折扣精选', '0', '', '201,202,203,204,205');

-- The plaque ads between modules ("table_plaque"): plaque N (2 to 8) follows module N - 1;
-- each is the record of its game with the ad's layout (tp_type 1: a picture with a tag and a
-- caption, 2: a titled picture with a caption band), picture, texts and router jump.
CREATE TABLE recommend_plaques (
    number INTEGER PRIMARY KEY CHECK (number BETWEEN 1 AND 8),
    gameid INTEGER NOT NULL,
    tp_type INTEGER NOT NULL DEFAULT 1,
    pic TEXT NOT NULL DEFAULT '',
    title TEXT NOT NULL DEFAULT '',
    title2 TEXT NOT NULL DEFAULT '',
    title2_color TEXT NOT NULL DEFAULT '',
    labels TEXT NOT NULL DEFAULT '',
    page_type TEXT NOT NULL DEFAULT 'gameinfo',
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO recommend_plaques (number, gameid, tp_type, pic, title, title2, title2_color, labels, page_type, param) VALUES
    (2, 104, 1, '{web}/img/banner/104.png', '天命之子 新区火爆开启', '新区', '#FF6054', '', 'gameinfo', '{"gameid":"104","game_type":"1"}'),
    (3, 202, 2, '{web}/img/banner/202.png', '九州仙缘', '', '', '充值3折 · 登录送坐骑', 'gameinfo', '{"gameid":"202","game_type":"2"}'),
    (5, 301, 1, '{web}/img/banner/301.png', '萌宠大作战 即点即玩', 'H5', '#288DFF', '', 'gameinfo', '{"gameid":"301","game_type":"3"}'),
    (8, 105, 2, '{web}/img/banner/105.png', '灵狐物语', '', '', '送VIP10 · 首充双倍', 'gameinfo', '{"gameid":"105","game_type":"1"}');

-- The genre tiles ("recommend_genre"); lb_sort is the tile (1 to 8).
CREATE TABLE recommend_genres (
    genre_id INTEGER PRIMARY KEY,
    lb_sort INTEGER NOT NULL,
    genre_name TEXT NOT NULL,
    bg_color TEXT NOT NULL DEFAULT ''
);
INSERT INTO recommend_genres (genre_id, lb_sort, genre_name, bg_color) VALUES
    (1, 1, '角色扮演', '#FF8A65'),
    (2, 2, '动作', '#4FC3F7'),
    (3, 3, '卡牌', 'BA68C8'),
    (4, 4, '策略', '#81C784'),
    (5, 5, '休闲', '#FFD54F'),
    (6, 6, '仙侠', '#F06292'),
    (7, 7, '射击', '#7986CB'),
    (8, 8, '竞速', '#4DB6AC');

-- Game guides ("strategy_list"); news_id is the article.
CREATE TABLE strategies (
    news_id INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL,
    pic TEXT NOT NULL,
    title TEXT NOT NULL,
    title2 TEXT NOT NULL DEFAULT '',
    xiaobian TEXT NOT NULL DEFAULT ''
);
INSERT INTO strategies (news_id, sort, pic, title, title2, xiaobian) VALUES
    (501, 10, '{web}/img/banner/101.png', '星河战纪 新手舰队搭配指南', '开局三艘战舰怎么选？看完这篇少走弯路。', '小星'),
    (502, 20, '{web}/img/banner/102.png', '龙渊剑歌 门派选择全解析', '六大门派的定位、连招与养成路线一次讲清。', '阿剑'),
    (503, 30, '{web}/img/banner/202.png', '九州仙缘 渡劫必备攻略', '渡劫失败不再怕：丹药、法宝与时机。', '仙仙');

-- Trial tasks of the trial-play banner ("trial_list").
CREATE TABLE trials (
    tid INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    title TEXT NOT NULL,
    pic TEXT NOT NULL,
    reward TEXT NOT NULL DEFAULT ''
);
INSERT INTO trials (tid, sort, gameid, title, pic, reward) VALUES
    (601, 10, 103, '幻海传说 升到20级', '{web}/img/banner/103.png', '5元'),
    (602, 20, 204, '王城争霸 主城5级', '{web}/img/banner/204.png', '8元');

-- Game sub-accounts for sale. The recommend page's "trade_list" shows the listings on sale with a
-- sort above 0. goods_price in whole yuan; times in Unix seconds. show_time is the time the
-- listing went on sale (verify_time once reviewed); trade_time the deal. status: 1 submitted,
-- 2 under review, 3 on sale, 4 reserved by an unpaid order (trade_orders), 10 sold (the buyer
-- sees 5), -1 review failed (fail_reason), -2 off the shelf. xh_passwd is the second password
-- ('' = none); xh_ctime the sub-account's creation; buyer_uid the buyer of a sold listing.
CREATE TABLE trade_goods (
    gid INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL DEFAULT 0,
    gameid INTEGER NOT NULL,
    goods_title TEXT NOT NULL,
    goods_pic TEXT NOT NULL,
    goods_price INTEGER NOT NULL,
    show_time INTEGER NOT NULL,
    seller_uid INTEGER NOT NULL DEFAULT 10003,
    status INTEGER NOT NULL DEFAULT 3,
    xh_username TEXT NOT NULL DEFAULT '',
    xh_showname TEXT NOT NULL DEFAULT '',
    xh_client INTEGER NOT NULL DEFAULT 1,
    xh_ctime INTEGER NOT NULL DEFAULT 0,
    xh_pay_total REAL NOT NULL DEFAULT 0,
    xh_passwd TEXT NOT NULL DEFAULT '',
    server_info TEXT NOT NULL DEFAULT '',
    goods_description TEXT NOT NULL DEFAULT '',
    fail_reason TEXT NOT NULL DEFAULT '',
    created INTEGER NOT NULL DEFAULT 0,
    verify_time INTEGER NOT NULL DEFAULT 0,
    trade_time INTEGER NOT NULL DEFAULT 0,
    buyer_uid INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX trade_goods_game ON trade_goods (gameid, status);
CREATE INDEX trade_goods_seller ON trade_goods (seller_uid, status);
INSERT INTO trade_goods (gid, sort, gameid, goods_title, goods_pic, goods_price, show_time) VALUES
    (701, 10, 101, 'VIP12 满级舰队 三艘传说战舰', '{web}/img/shot/1.png', 688, 1709251200),
    (702, 20, 102, '神兵龙渊 全门派满级', '{web}/img/shot/2.png', 328, 1709164800),
    (703, 30, 202, '渡劫期 双仙宠', '{web}/img/shot/3.png', 198, 1709078400);

-- The users' vouchers, one row per claim ("get_coupon", a points exchange, a gift code, a wheel
-- prize: source 'claim', 'exchange', 'code', 'lottery'). A voucher is unused until used (the time
-- it was used, 0 while not) and counts until expires (Unix seconds).
CREATE TABLE voucher_claims (
    claim_id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    coupon_id INTEGER NOT NULL,
    claimed INTEGER NOT NULL,
    expires INTEGER NOT NULL,
    used INTEGER NOT NULL DEFAULT 0,
    source TEXT NOT NULL DEFAULT 'claim'
);
CREATE INDEX voucher_claims_user ON voucher_claims (uid, coupon_id);
