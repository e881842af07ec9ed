-- Orders and messages of the demo users (uids 10001 and 10002), and what the client's start-up
-- asks for: the launch ad, the start pop-up window and the app configuration replies.

-- Recharge and purchase orders. order_total is the amount paid, jiapingtaibi the platform coins
-- credited, togamestatus 1 once delivered to the game; logtime in Unix seconds.
CREATE TABLE orders (
    orderid TEXT PRIMARY KEY,
    uid INTEGER NOT NULL,
    gameid INTEGER NOT NULL DEFAULT 0,
    order_total TEXT NOT NULL,
    jiapingtaibi TEXT NOT NULL DEFAULT '0',
    togamestatus INTEGER NOT NULL DEFAULT 0,
    remark TEXT NOT NULL DEFAULT '',
    content TEXT NOT NULL DEFAULT '',
    pay_type TEXT NOT NULL DEFAULT '',
    status INTEGER NOT NULL DEFAULT 1,
    logtime INTEGER NOT NULL
);
CREATE INDEX orders_user ON orders (uid, logtime);
INSERT INTO orders (orderid, uid, gameid, order_total, jiapingtaibi, togamestatus, remark, content, pay_type, status, logtime) VALUES
    ('ZT202407010001', 10001, 0, '100.00', '1000', 1, '平台币充值', '充值1000平台币', 'alipay', 1, 1719820800),
    ('ZT202407150002', 10001, 101, '30.00', '0', 1, '星河战纪', '购买钻石×300', 'ptb', 1, 1721030400),
    ('ZT202408020003', 10001, 201, '6.00', '0', 1, '苍穹之翼', '首充礼包', 'wxpay', 1, 1722585600),
    ('ZT202409100004', 10001, 102, '68.00', '0', 0, '龙渊剑歌', '月卡', 'alipay', 0, 1725955200),
    ('ZT202407200005', 10002, 0, '50.00', '500', 1, '平台币充值', '充值500平台币', 'wxpay', 1, 1721462400),
    ('ZT202408180006', 10002, 202, '18.00', '0', 1, '九州仙缘', '灵石×180', 'ptb', 1, 1723968000),
    ('ZT202410010007', 10002, 301, '12.00', '0', 1, '方块消消乐', '体力×200', 'alipay', 1, 1727740800);

-- Messages of the message centre; uid 0 is a message to everyone. jump is a router jump as
-- JSON ({"page_type":...,"param":{...}}), '' when the message opens nothing.
CREATE TABLE messages (
    mid INTEGER PRIMARY KEY,
    uid INTEGER NOT NULL DEFAULT 0,
    message_type INTEGER NOT NULL DEFAULT 3,
    msgtitle TEXT NOT NULL,
    msgcontent TEXT NOT NULL,
    gameid INTEGER NOT NULL DEFAULT 0,
    jump TEXT NOT NULL DEFAULT '',
    jump_title TEXT NOT NULL DEFAULT '',
    cancopy INTEGER NOT NULL DEFAULT 0,
    logtime INTEGER NOT NULL
);
CREATE INDEX messages_user ON messages (uid, logtime);
INSERT INTO messages (mid, uid, message_type, msgtitle, msgcontent, gameid, jump, jump_title, cancopy, logtime) VALUES
    (4001, 0, 3, '欢迎来到Zentho游戏盒', '新人专享：注册即送30元代金券，快去领取吧！', 0,
     '{"page_type":"url","param":{"target_url":"{web}/page/activity/spring.html"}}', '查看活动', 0, 1719800000),
    (4002, 0, 3, '《苍穹之翼》限时0.1折', '限时折扣进行中，全程充值0.1折，活动截止到年底。', 201,
     '{"page_type":"gameinfo","param":{"gameid":201,"game_type":2}}', '去看看', 0, 1725000000),
    (4003, 10001, 3, '充值到账通知', '您充值的1000平台币已到账，订单号 ZT202407010001。', 0, '', '', 1, 1719820900),
    (4004, 10001, 3, '礼包领取成功', '《星河战纪》新手礼包码：XH7Q-2KD9-MW4P，请在游戏内兑换。', 101, '', '', 1, 1721030500),
    (4005, 10002, 3, '充值到账通知', '您充值的500平台币已到账，订单号 ZT202407200005。', 0, '', '', 1, 1721462500),
    (4006, 10002, 3, '返利申请已通过', '您在《九州仙缘》的返利申请已审核通过，返利将在24小时内发放。', 202, '', '', 0, 1724000000);

-- The launch ad of "splash_screen": the newest row with active = 1.
CREATE TABLE launch_ads (
    id INTEGER PRIMARY KEY,
    pic TEXT NOT NULL,
    page_type TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '{}',
    gameid TEXT NOT NULL DEFAULT '',
    type TEXT NOT NULL DEFAULT '1',
    duration INTEGER NOT NULL DEFAULT 3,
    active INTEGER NOT NULL DEFAULT 1
);
INSERT INTO launch_ads (id, pic, page_type, param, gameid, type, duration, active) VALUES
    (1, '{web}/img/ad/launch.png', 'gameinfo', '{"gameid":201,"game_type":2}', '201', '1', 3, 1);

-- Entries of the start pop-up window ("app_pop_v2"), in order; width_v and height_v are the
-- card size in points on a 375-point screen. kind 'tip' rows answer the older "app_pop".
CREATE TABLE pop_windows (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL DEFAULT 'window',
    pic TEXT NOT NULL,
    width_v TEXT NOT NULL DEFAULT '300',
    height_v TEXT NOT NULL DEFAULT '400',
    page_type TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '{}',
    close_pos TEXT NOT NULL DEFAULT '1',
    pop_force INTEGER NOT NULL DEFAULT 2,
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO pop_windows (id, kind, pic, width_v, height_v, page_type, param, close_pos, pop_force, sort) VALUES
    (1, 'window', '{web}/img/pop/1.png', '300', '400', 'gameinfo', '{"gameid":101,"game_type":1}', '1', 2, 10),
    (2, 'window', '{web}/img/pop/2.png', '300', '400', 'url', '{"target_url":"{web}/page/activity/spring.html"}', '1', 2, 20),
    (3, 'window', '{web}/img/pop/3.png', '300', '400', 'vip_center', '{}', '1', 2, 30),
    (4, 'tip', '{web}/img/pop/tip.png', '300', '400', 'gameinfo', '{"gameid":301,"game_type":3}', '2', 2, 10);

-- The "data" of app configuration replies, by action word (JSON).
CREATE TABLE app_settings (action TEXT PRIMARY KEY, data TEXT NOT NULL);
INSERT INTO app_settings (action, data) VALUES
    ('app_init', '{"domain":"{api}/index.php/App/index","line":"1"}'),
    ('game_icon_best', '{"icon_best":{"title":"春节福利","title2":"充值返利翻倍","page_type":"url",'
        || '"param":{"target_url":"{web}/page/activity/spring.html"}},"sign":0}'),
    ('game_s_best', '{"s_best_title":"星河战纪","s_best_title_show":"星河战纪"}'),
    ('init', '{"frame":["1234","1","2","3","5"],"menu_extend":{"list":[]},"video_open":"1","game_sign_type":"0",'
        || '"tf_sign_url":"","presonal_sign_url":"","unlogin_download_open":"1","is_cn_ip":"1","invite_type":1,"ios_xiufu":0,'
        || '"theme":{"interstitial":{"pic":"{web}/img/festival/strip.png","page_type":"url",'
        || '"param":{"target_url":"{web}/page/activity/spring.html"}},'
        || '"app_header_info":{"default_color":"565656","selected_color":"E8382F"},'
        || '"container_icon":{"container_icon":"{web}/img/festival/check.png"},'
        || '"game_button_color":{"btn_color":"288DFF"}}}');
