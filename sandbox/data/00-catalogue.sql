-- The sandbox's seeded catalogue. Every server instance starts from a copy of the
-- database this script makes. Subsystems add their tables and rows as their actions
-- are implemented.
--
-- Addresses are written with a host placeholder ("{web}/img/...", "{h5}/play/...") that the
-- actions replace with the running server's address (host and port), so the rows stay the
-- same whatever port the server was given.
CREATE TABLE catalogue_info (name TEXT PRIMARY KEY, value TEXT NOT NULL);
INSERT INTO catalogue_info (name, value) VALUES ('schema', '1');

-- Games, one row per game; the column names are the keys of a game record in the replies, so
-- a list can select the columns it sends. Columns holding JSON (arrays, dictionaries) end up
-- in replies as JSON: game_labels, top_labels, first_label, screenshot, param.
-- game_type: 1 BT game, 2 discount game, 3 H5 game. flash_discount_endtime: Unix seconds.
CREATE TABLE games (
    gameid INTEGER PRIMARY KEY,
    game_type INTEGER NOT NULL,
    gamename TEXT NOT NULL,
    gameicon TEXT NOT NULL,
    pic TEXT NOT NULL DEFAULT '',
    genre_str TEXT NOT NULL DEFAULT '',
    label_name TEXT NOT NULL DEFAULT '',
    game_label TEXT NOT NULL DEFAULT '',
    game_labels TEXT NOT NULL DEFAULT '[]',
    top_labels TEXT NOT NULL DEFAULT '[]',
    first_label TEXT NOT NULL DEFAULT '{}',
    discount TEXT NOT NULL DEFAULT '',
    flash_discount TEXT NOT NULL DEFAULT '',
    is_flash INTEGER NOT NULL DEFAULT 0,
    flash_discount_endtime TEXT NOT NULL DEFAULT '',
    hide_discount_label INTEGER NOT NULL DEFAULT 0,
    max_rate INTEGER NOT NULL DEFAULT 0,
    payrate INTEGER NOT NULL DEFAULT 0,
    client_size TEXT NOT NULL DEFAULT '',
    game_summary TEXT NOT NULL DEFAULT '',
    game_description TEXT NOT NULL DEFAULT '',
    benefit_content TEXT NOT NULL DEFAULT '',
    rebate_content TEXT NOT NULL DEFAULT '',
    download_url TEXT NOT NULL DEFAULT '',
    game_download_url TEXT NOT NULL DEFAULT '',
    screenshot TEXT NOT NULL DEFAULT '[]',
    video_pic TEXT NOT NULL DEFAULT '',
    video_url TEXT NOT NULL DEFAULT '',
    coupon_amount TEXT NOT NULL DEFAULT '0',
    coupon_num TEXT NOT NULL DEFAULT '0',
    has_coupon INTEGER NOT NULL DEFAULT 0,
    play_count INTEGER NOT NULL DEFAULT 0,
    favorite_count INTEGER NOT NULL DEFAULT 0,
    comment_count INTEGER NOT NULL DEFAULT 0,
    client_type INTEGER NOT NULL DEFAULT 2,
    is_online INTEGER NOT NULL DEFAULT 1,
    online_text TEXT NOT NULL DEFAULT '',
    game_online_time TEXT NOT NULL DEFAULT '',
    sort INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX games_type ON games (game_type, sort);

INSERT INTO games (gameid, game_type, gamename, gameicon, pic, genre_str, label_name, game_label, game_labels, top_labels,
    first_label, discount, flash_discount, is_flash, flash_discount_endtime, max_rate, payrate, client_size, game_summary,
    game_description, benefit_content, rebate_content, download_url, game_download_url, screenshot, video_pic, video_url,
    coupon_amount, coupon_num, has_coupon, play_count, favorite_count, comment_count, game_online_time, sort)
VALUES
    (101, 1, '星河战纪', '{web}/img/game/101.png', '{web}/img/banner/101.png', '角色扮演 科幻', '满V', '送满级VIP',
     '[{"label_name":"满V","bgcolor":"#FF5543"},{"label_name":"科幻","bgcolor":"#288DFF"}]',
     '["上线送VIP12","每日648充值卡"]', '{"label_name":"满V","bgcolor":"#FF5543"}',
     '', '', 0, '', 0, 0, '1286.4', '驾驶星舰，征服银河系的每一颗星球',
     '《星河战纪》是一款太空题材的角色扮演游戏。玩家组建自己的星际舰队，在浩瀚银河中探索未知星系、结交盟友、争夺资源。游戏拥有上百艘可收集战舰和实时多人星战玩法。',
     '上线即送VIP12、十万钻石和传说战舰一艘。', '单日充值满100元返利10%，满500元返利20%。',
     '{web}/dl/101.ipa', 'itms-services://?action=download-manifest&url={web}/dl/101.plist',
     '["{web}/img/shot/1.png","{web}/img/shot/2.png","{web}/img/shot/3.png"]', '{web}/img/banner/101.png', '{web}/video/101.mp4',
     '128', '4', 1, 58210, 3120, 3, '2024-03-18', 10),
    (102, 1, '龙渊剑歌', '{web}/img/game/102.png', '{web}/img/banner/102.png', '武侠 动作', '无限元宝', '开局送神兵',
     '[{"label_name":"无限元宝","bgcolor":"#FF9500"},{"label_name":"武侠","bgcolor":"#34C759"}]',
     '["开局送神兵","首充1元得坐骑"]', '{"label_name":"无限元宝","bgcolor":"#FF9500"}',
     '', '', 0, '', 0, 0, '963.2', '仗剑走天涯，快意江湖恩仇',
     '《龙渊剑歌》是一款国风武侠动作游戏。轻功、连招与门派玩法一应俱全，玩家可自由拜师学艺，与好友结义闯荡江湖。',
     '注册即送无限元宝与神兵“龙渊”。', '累计充值满200元，额外返还30%元宝。',
     '{web}/dl/102.ipa', 'itms-services://?action=download-manifest&url={web}/dl/102.plist',
     '["{web}/img/shot/2.png","{web}/img/shot/3.png"]', '', '', '88', '3', 1, 41876, 2210, 2, '2024-05-02', 20),
    (103, 1, '幻海传说', '{web}/img/game/103.png', '{web}/img/banner/103.png', '卡牌 策略', 'GM特权', '免费GM权限',
     '[{"label_name":"GM特权","bgcolor":"#AF52DE"}]', '["上线送GM权限"]', '{"label_name":"GM特权","bgcolor":"#AF52DE"}',
     '', '', 0, '', 0, 0, '652.8', '集结海域英雄，组建最强卡组',
     '《幻海传说》是一款海洋奇幻题材的策略卡牌游戏。三百余名英雄卡牌、深度的阵容搭配和丰富的远征副本等你挑战。',
     '每日登录领取GM特权礼包。', '单笔充值满50元返利15%。',
     '{web}/dl/103.ipa', 'itms-services://?action=download-manifest&url={web}/dl/103.plist',
     '["{web}/img/shot/1.png","{web}/img/shot/3.png"]', '', '', '50', '2', 1, 23904, 1408, 1, '2024-07-12', 30),
    (104, 1, '铁甲纪元', '{web}/img/game/104.png', '{web}/img/banner/104.png', '策略 战争', '送千抽', '上线送千抽',
     '[{"label_name":"送千抽","bgcolor":"#FF2D55"}]', '["上线送千抽"]', '{"label_name":"送千抽","bgcolor":"#FF2D55"}',
     '', '', 0, '', 0, 0, '1520.0', '钢铁洪流，指挥你的装甲军团',
     '《铁甲纪元》是一款机甲题材的即时策略游戏。建设基地、研发科技、组建装甲军团，与全服玩家争夺大陆霸权。',
     '上线送一千次招募。', '周累计充值返利最高35%。',
     '{web}/dl/104.ipa', 'itms-services://?action=download-manifest&url={web}/dl/104.plist',
     '["{web}/img/shot/2.png"]', '', '', '0', '0', 0, 17650, 980, 0, '2024-09-01', 40),
    (105, 1, '灵狐物语', '{web}/img/game/105.png', '{web}/img/banner/105.png', '休闲 养成', '满V', '送VIP10',
     '[{"label_name":"满V","bgcolor":"#FF5543"},{"label_name":"养成","bgcolor":"#5AC8FA"}]', '["送VIP10"]',
     '{"label_name":"满V","bgcolor":"#FF5543"}', '', '', 0, '', 0, 0, '412.5', '与灵狐一起经营山间小屋',
     '《灵狐物语》是一款治愈系休闲养成游戏。照料灵狐、种植花草、装扮小屋，在四季变换中收获温暖的故事。',
     '上线送VIP10与限定灵狐皮肤。', '充值返利10%。',
     '{web}/dl/105.ipa', 'itms-services://?action=download-manifest&url={web}/dl/105.plist',
     '["{web}/img/shot/3.png"]', '', '', '30', '1', 1, 9842, 760, 0, '2025-01-10', 50),

    (201, 2, '苍穹之翼', '{web}/img/game/201.png', '{web}/img/banner/201.png', '飞行射击', '0.1折', '首充0.1折',
     '[{"label_name":"0.1折","bgcolor":"#FF5543"}]', '["充值0.1折"]', '{"label_name":"0.1折","bgcolor":"#FF5543"}',
     '1', '0.5', 1, '1924991999', 0, 0, '788.0', '驾驶战机，守护苍穹',
     '《苍穹之翼》是一款纵版飞行射击游戏。上百种战机与僚机自由搭配，弹幕华丽、操作爽快，支持好友组队闯关。',
     '全程充值0.1折。', '', '{web}/dl/201.ipa', 'itms-services://?action=download-manifest&url={web}/dl/201.plist',
     '["{web}/img/shot/1.png","{web}/img/shot/2.png"]', '', '', '20', '2', 1, 33120, 1890, 2, '2024-04-22', 10),
    (202, 2, '九州仙缘', '{web}/img/game/202.png', '{web}/img/banner/202.png', '仙侠 角色扮演', '3折', '充值3折',
     '[{"label_name":"3折","bgcolor":"#FF9500"},{"label_name":"仙侠","bgcolor":"#34C759"}]', '["充值3折"]',
     '{"label_name":"3折","bgcolor":"#FF9500"}', '3', '', 0, '', 0, 0, '1106.7', '御剑九州，修得仙缘',
     '《九州仙缘》是一款仙侠题材的角色扮演游戏。拜入仙门、炼丹修炼、渡劫飞升，体验完整的修仙之路。',
     '充值3折，首充再送仙宠。', '', '{web}/dl/202.ipa', 'itms-services://?action=download-manifest&url={web}/dl/202.plist',
     '["{web}/img/shot/3.png"]', '', '', '60', '3', 1, 27450, 1502, 1, '2024-06-30', 20),
    (203, 2, '萌宠大冒险', '{web}/img/game/203.png', '{web}/img/banner/203.png', '休闲 冒险', '5折', '充值5折',
     '[{"label_name":"5折","bgcolor":"#5AC8FA"}]', '["充值5折"]', '{"label_name":"5折","bgcolor":"#5AC8FA"}',
     '5', '', 0, '', 0, 0, '356.9', '带上萌宠，一起去冒险',
     '《萌宠大冒险》是一款轻松的横版冒险游戏。收集上百只萌宠，穿越森林、沙漠和雪山，解开古老的谜题。',
     '充值5折。', '', '{web}/dl/203.ipa', 'itms-services://?action=download-manifest&url={web}/dl/203.plist',
     '["{web}/img/shot/2.png"]', '', '', '0', '0', 0, 12033, 640, 0, '2024-10-15', 30),
    (204, 2, '王城争霸', '{web}/img/game/204.png', '{web}/img/banner/204.png', '策略 国战', '2折', '充值2折',
     '[{"label_name":"2折","bgcolor":"#FF2D55"}]', '["充值2折","国战每晚8点"]', '{"label_name":"2折","bgcolor":"#FF2D55"}',
     '2', '', 0, '', 0, 0, '845.3', '逐鹿中原，问鼎王城',
     '《王城争霸》是一款多人在线国战策略游戏。招募名将、攻城略地，每晚八点开启全服国战。',
     '充值2折，累充送名将。', '', '{web}/dl/204.ipa', 'itms-services://?action=download-manifest&url={web}/dl/204.plist',
     '["{web}/img/shot/1.png"]', '', '', '40', '2', 1, 20877, 1105, 0, '2024-12-08', 40),
    (205, 2, '沙海遗迹', '{web}/img/game/205.png', '{web}/img/banner/205.png', '冒险 解谜', '4折', '充值4折',
     '[{"label_name":"4折","bgcolor":"#AF52DE"}]', '["充值4折"]', '{"label_name":"4折","bgcolor":"#AF52DE"}',
     '4', '', 0, '', 0, 0, '598.1', '深入沙海，揭开失落文明的秘密',
     '《沙海遗迹》是一款沙漠探险解谜游戏。驾驶沙舟穿越无垠沙海，探索遗迹、破解机关，寻找失落文明的宝藏。',
     '充值4折。', '', '{web}/dl/205.ipa', 'itms-services://?action=download-manifest&url={web}/dl/205.plist',
     '["{web}/img/shot/3.png"]', '', '', '0', '0', 0, 6312, 402, 0, '2025-02-20', 50),

    (301, 3, '方块消消乐', '{web}/img/game/301.png', '{web}/img/banner/301.png', '消除 休闲', '免下载', '即点即玩',
     '[{"label_name":"免下载","bgcolor":"#34C759"}]', '["即点即玩"]', '{"label_name":"免下载","bgcolor":"#34C759"}',
     '', '', 0, '', 0, 0, '0', '三消闯关，轻松一刻',
     '《方块消消乐》是一款经典三消游戏，上千个关卡与每日挑战，无需下载，打开即玩。',
     '每日签到送体力。', '', '{h5}/play/301/index.html', '{h5}/play/301/index.html',
     '["{web}/img/shot/2.png"]', '', '', '0', '0', 0, 75420, 4210, 1, '2023-11-11', 10),
    (302, 3, '极速飞车', '{web}/img/game/302.png', '{web}/img/banner/302.png', '竞速', '免下载', '即点即玩',
     '[{"label_name":"免下载","bgcolor":"#34C759"},{"label_name":"竞速","bgcolor":"#288DFF"}]', '["即点即玩"]',
     '{"label_name":"免下载","bgcolor":"#34C759"}', '', '', 0, '', 0, 0, '0', '指尖漂移，极速狂飙',
     '《极速飞车》是一款网页赛车游戏。二十条赛道、五十辆名车，支持实时多人对战。',
     '首充双倍。', '', '{h5}/play/302/index.html', '{h5}/play/302/index.html',
     '["{web}/img/shot/1.png"]', '', '', '10', '1', 1, 38800, 2033, 0, '2024-02-14', 20),
    (303, 3, '三国点将录', '{web}/img/game/303.png', '{web}/img/banner/303.png', '策略 三国', '免下载', '送名将',
     '[{"label_name":"免下载","bgcolor":"#34C759"}]', '["登录送名将"]', '{"label_name":"免下载","bgcolor":"#34C759"}',
     '', '', 0, '', 0, 0, '0', '点将出征，一统三国',
     '《三国点将录》是一款网页三国策略游戏。收集三国名将、排兵布阵，挑战群雄割据的乱世。',
     '登录送名将。', '', '{h5}/play/303/index.html', '{h5}/play/303/index.html',
     '["{web}/img/shot/3.png"]', '', '', '0', '0', 0, 21560, 1220, 0, '2024-08-08', 30),
    (304, 3, '海岛农场', '{web}/img/game/304.png', '{web}/img/banner/304.png', '模拟经营', '免下载', '即点即玩',
     '[{"label_name":"免下载","bgcolor":"#34C759"},{"label_name":"经营","bgcolor":"#FF9500"}]', '["即点即玩"]',
     '{"label_name":"免下载","bgcolor":"#34C759"}', '', '', 0, '', 0, 0, '0', '经营属于你的热带海岛',
     '《海岛农场》是一款网页模拟经营游戏。开垦农田、饲养动物、建造度假村，把荒岛打造成度假天堂。',
     '新手七天送钻石。', '', '{h5}/play/304/index.html', '{h5}/play/304/index.html',
     '["{web}/img/shot/2.png"]', '', '', '0', '0', 0, 14390, 870, 0, '2025-03-01', 40);
-- The H5 games offer no discount: no discount badge.
UPDATE games SET hide_discount_label = 1 WHERE gameid IN (301, 302, 303, 304);

-- Gift packs of the games ("card" in the replies). starttime and endtime are Unix seconds.
CREATE TABLE gifts (
    cardid INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL,
    cardname TEXT NOT NULL,
    cardinfo TEXT NOT NULL,
    howget TEXT NOT NULL DEFAULT '',
    total INTEGER NOT NULL,
    remain INTEGER NOT NULL,
    is_vip INTEGER NOT NULL DEFAULT 0,
    starttime INTEGER NOT NULL,
    endtime INTEGER NOT NULL
);
CREATE INDEX gifts_game ON gifts (gameid);
INSERT INTO gifts (cardid, gameid, cardname, cardinfo, howget, total, remain, is_vip, starttime, endtime) VALUES
    (1001, 101, '新手礼包', '钻石×500、金币×20000、初级战舰零件×10', '登录游戏后在福利中心输入礼包码', 1000, 836, 0, 1704067200, 1924991999),
    (1002, 101, 'VIP专属礼包', '钻石×2000、传说战舰碎片×20', 'VIP3及以上玩家可领取', 200, 153, 1, 1704067200, 1924991999),
    (1003, 102, '江湖入门礼包', '元宝×1000、疗伤药×20、轻功秘籍×1', '在游戏设置中兑换', 800, 620, 0, 1704067200, 1924991999),
    (1004, 103, '远航礼包', '金币×50000、英雄召唤券×5', '在游戏内邮件领取', 500, 411, 0, 1704067200, 1924991999),
    (1005, 201, '战机补给包', '能量核心×30、僚机碎片×10', '在游戏内兑换码页面使用', 600, 598, 0, 1704067200, 1924991999),
    (1006, 202, '仙缘礼包', '灵石×800、筑基丹×5', '在游戏设置中兑换', 600, 12, 0, 1704067200, 1924991999),
    (1007, 301, '体力礼包', '体力×50、彩虹方块×3', '在游戏首页输入礼包码', 2000, 1766, 0, 1704067200, 1924991999);

-- Vouchers ("coupon" in the replies): a game's own (gameid) or general (gameid 0, counting in
-- every game but the excluded ones). use_amount is the least payment they apply to; total 0 is no
-- stock limit. The claim window is starttime..endtime, or, when open_offset and close_offset are
-- set, that many seconds from the start of the sandbox day (midnight UTC+8), so that it moves
-- with the clock. zone places it in the coupon centre: '' not there, 'limit' the limited-time
-- list, 'week' and 'month' the members' lists (PLUS members only), 'mall' the points mall, whose
-- vouchers cost integral points each. user_limit_count is how often one user may claim it (0: no
-- limit). A claimed voucher counts valid_days days from its claim. goods_type / game_type /
-- range say which games it serves (1 all, 2 all of game_type, 3 those named in range).
CREATE TABLE vouchers (
    coupon_id INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL,
    title TEXT NOT NULL,
    amount TEXT NOT NULL,
    use_amount TEXT NOT NULL,
    total INTEGER NOT NULL,
    remain INTEGER NOT NULL,
    starttime INTEGER NOT NULL,
    endtime INTEGER NOT NULL,
    zone TEXT NOT NULL DEFAULT '' CHECK (zone IN ('', 'limit', 'week', 'month', 'mall')),
    open_offset INTEGER,
    close_offset INTEGER,
    range TEXT NOT NULL DEFAULT '',
    goods_type INTEGER NOT NULL DEFAULT 0,
    game_type INTEGER NOT NULL DEFAULT 0,
    integral INTEGER NOT NULL DEFAULT 0,
    user_limit_count INTEGER NOT NULL DEFAULT 1,
    valid_days INTEGER NOT NULL DEFAULT 30,
    goods_pic TEXT NOT NULL DEFAULT ''
);
CREATE INDEX vouchers_game ON vouchers (gameid);
INSERT INTO vouchers (coupon_id, gameid, title, amount, use_amount, total, remain, starttime, endtime) VALUES
    (2001, 101, '星河战纪 满30减10', '10', '30', 1000, 930, 1704067200, 1924991999),
    (2002, 101, '星河战纪 满100减30', '30', '100', 500, 462, 1704067200, 1924991999),
    (2003, 101, '星河战纪 满300减88', '88', '300', 100, 97, 1704067200, 1924991999),
    (2004, 102, '龙渊剑歌 满50减20', '20', '50', 800, 700, 1704067200, 1924991999),
    (2005, 102, '龙渊剑歌 满200减68', '68', '200', 200, 180, 1704067200, 1924991999),
    (2006, 103, '幻海传说 满100减50', '50', '100', 300, 260, 1704067200, 1924991999),
    (2007, 201, '苍穹之翼 满20减10', '10', '20', 1000, 1000, 1704067200, 1924991999),
    (2008, 202, '九州仙缘 满60减30', '30', '60', 400, 388, 1704067200, 1924991999),
    (2009, 204, '王城争霸 满80减40', '40', '80', 400, 395, 1704067200, 1924991999),
    (2010, 302, '极速飞车 满30减10', '10', '30', 600, 580, 1704067200, 1924991999);

-- Player comments on the games.
CREATE TABLE comments (
    comment_id INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL,
    uid INTEGER NOT NULL,
    nickname TEXT NOT NULL,
    content TEXT NOT NULL,
    star INTEGER NOT NULL DEFAULT 5,
    like_count INTEGER NOT NULL DEFAULT 0,
    add_time INTEGER NOT NULL
);
CREATE INDEX comments_game ON comments (gameid, add_time);
INSERT INTO comments (comment_id, gameid, uid, nickname, content, star, like_count, add_time) VALUES
    (3001, 101, 10003, '星际旅人', '画面很棒，战舰建模非常精细，送的VIP也很给力。', 5, 42, 1719800000),
    (3002, 101, 10004, '小雨点', '新手引导有点长，后面的星战玩法很有意思。', 4, 13, 1720400000),
    (3003, 101, 10003, '星际旅人', '公会战每周两次，时间安排得挺合理。', 5, 7, 1722000000),
    (3004, 102, 10004, '小雨点', '轻功手感很好，门派剧情也做得用心。', 5, 21, 1721000000),
    (3005, 102, 10003, '星际旅人', '元宝确实送得多，适合休闲玩。', 4, 5, 1723000000),
    (3006, 103, 10004, '小雨点', '卡牌立绘好看，阵容搭配有深度。', 5, 18, 1724000000),
    (3007, 201, 10003, '星际旅人', '0.1折太划算了，弹幕打起来很爽。', 5, 30, 1725000000),
    (3008, 201, 10004, '小雨点', '关卡难度递增合理，推荐。', 4, 6, 1725600000),
    (3009, 202, 10003, '星际旅人', '修仙玩法很完整，渡劫动画很震撼。', 5, 11, 1726000000),
    (3010, 301, 10004, '小雨点', '打开就能玩，午休时来几关刚好。', 5, 9, 1727000000);
