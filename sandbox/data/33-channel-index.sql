-- The BT (game type 1), discount (2) and H5 (3) pages of the home tab ("game_index_page"): their
-- banners, notices, game lists, modules, top entries and later-page rows, by game type.

-- Texts of a page's first page ("user_today_signed").
CREATE TABLE channel_index_settings (
    game_type INTEGER NOT NULL,
    name TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (game_type, name)
);
INSERT INTO channel_index_settings (game_type, name, value) VALUES
    (1, 'user_today_signed', '0'), (2, 'user_today_signed', '0'), (3, 'user_today_signed', '0');

-- Pictures: 'slider' the banner ("slider_list"), 'menu' the BT page's banner-menu strip
-- ("bt_banner_menu").
CREATE TABLE channel_index_pictures (
    id INTEGER PRIMARY KEY,
    game_type INTEGER NOT NULL,
    kind TEXT NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    title TEXT NOT NULL DEFAULT '',
    pic TEXT NOT NULL,
    page_type TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO channel_index_pictures (game_type, kind, sort, title, pic, page_type, param) VALUES
    (1, 'slider', 1, '星河战纪', '{web}/img/banner/101.png', 'gameinfo', '{"gameid":"101","game_type":"1"}'),
    (1, 'slider', 2, '神域召唤', '{web}/img/banner/106.png', 'gameinfo', '{"gameid":"106","game_type":"1"}'),
    (1, 'slider', 3, '御剑江湖', '{web}/img/banner/108.png', 'gameinfo', '{"gameid":"108","game_type":"1"}'),
    (1, 'menu', 1, '新服专区', '{web}/img/channel/1.png', 'gameinfo', '{"gameid":"102","game_type":"1"}'),
    (1, 'menu', 2, '福利活动', '{web}/img/channel/2.png', 'url', '{"target_url":"{web}/page/activity/spring.html"}'),
    (1, 'menu', 3, '满V游戏', '{web}/img/channel/3.png', 'gameinfo', '{"gameid":"108","game_type":"1"}'),
    (2, 'slider', 1, '星际指挥官', '{web}/img/banner/206.png', 'gameinfo', '{"gameid":"206","game_type":"2"}'),
    (2, 'slider', 2, '梦幻花园', '{web}/img/banner/207.png', 'gameinfo', '{"gameid":"207","game_type":"2"}'),
    (3, 'slider', 1, 'H5精选', '{web}/img/banner/302.png', 'gameinfo', '{"gameid":"302","game_type":"3"}'),
    (3, 'slider', 2, 'H5新游', '{web}/img/banner/303.png', 'gameinfo', '{"gameid":"303","game_type":"3"}');

-- The announcement ticker ("luobogonggao").
CREATE TABLE channel_index_notices (
    id INTEGER PRIMARY KEY,
    game_type INTEGER NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    pic TEXT NOT NULL DEFAULT '',
    title TEXT NOT NULL,
    intro TEXT NOT NULL DEFAULT '',
    page_type TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO channel_index_notices (game_type, sort, pic, title, intro, page_type, param) VALUES
    (1, 1, '{web}/img/game/101.png', '星河战纪 BT新服今日开启', '上线送VIP12', 'gameinfo', '{"gameid":"101","game_type":"1"}'),
    (1, 2, '', '代金券已到账，记得使用哦', '', 'coupon_record', '{}'),
    (1, 3, '', '福利好游每周五上新', '', 'no_jump', '{}'),
    (2, 1, '{web}/img/game/206.png', '星际指挥官 0.5折限时开启', '活动截止到本月底', 'gameinfo', '{"gameid":"206","game_type":"2"}'),
    (2, 2, '', '折扣游戏充值返利说明', '', 'no_jump', '{}'),
    (3, 1, '', 'H5网游 即点即玩', '无需下载', 'no_jump', '{}');

-- The entries of a page's lists, in order: "hot_list", "newest_list", "recommend_list" (the H5
-- page's strip) and "list" (the rows of the pages after the first, ten a page). tp_type 0 is
-- the game `gameid`; 1 and 4 an image row; 2 a collection row ("param" names the collection);
-- 3 a sideways collection row of the games `gameids`.
CREATE TABLE channel_index_entries (
    game_type INTEGER NOT NULL,
    list TEXT NOT NULL,
    sort INTEGER NOT NULL,
    tp_type INTEGER NOT NULL DEFAULT 0,
    gameid INTEGER NOT NULL DEFAULT 0,
    title TEXT NOT NULL DEFAULT '',
    pic TEXT NOT NULL DEFAULT '',
    labels TEXT NOT NULL DEFAULT '',
    description TEXT NOT NULL DEFAULT '',
    page_type TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '{}',
    gameids TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (game_type, list, sort)
);
INSERT INTO channel_index_entries (game_type, list, sort, gameid) VALUES
    (1, 'newest_list', 1, 108), (1, 'newest_list', 2, 107), (1, 'newest_list', 3, 106), (1, 'newest_list', 4, 105),
    (1, 'newest_list', 5, 104), (1, 'newest_list', 6, 103),
    (1, 'hot_list', 1, 101), (1, 'hot_list', 2, 102), (1, 'hot_list', 3, 103), (1, 'hot_list', 4, 104),
    (1, 'hot_list', 5, 105), (1, 'hot_list', 6, 106), (1, 'hot_list', 7, 107), (1, 'hot_list', 8, 108),
    (1, 'hot_list', 9, 101), (1, 'hot_list', 10, 102), (1, 'hot_list', 11, 103), (1, 'hot_list', 12, 104),
    (1, 'hot_list', 14, 106), (1, 'hot_list', 16, 107),
    (1, 'list', 1, 105), (1, 'list', 2, 106), (1, 'list', 3, 107), (1, 'list', 4, 108), (1, 'list', 5, 101),
    (1, 'list', 6, 102), (1, 'list', 7, 103), (1, 'list', 8, 104), (1, 'list', 9, 105), (1, 'list', 10, 106),
    (1, 'list', 11, 107), (1, 'list', 12, 108),
    (2, 'newest_list', 1, 208), (2, 'newest_list', 2, 207), (2, 'newest_list', 3, 206), (2, 'newest_list', 4, 205),
    (2, 'hot_list', 1, 201), (2, 'hot_list', 2, 202), (2, 'hot_list', 3, 203), (2, 'hot_list', 4, 204),
    (2, 'hot_list', 5, 205), (2, 'hot_list', 6, 206), (2, 'hot_list', 7, 207), (2, 'hot_list', 8, 208),
    (2, 'hot_list', 9, 201), (2, 'hot_list', 10, 202), (2, 'hot_list', 11, 203), (2, 'hot_list', 12, 204),
    (2, 'hot_list', 13, 205), (2, 'hot_list', 14, 206),
    (2, 'list', 1, 207), (2, 'list', 2, 208), (2, 'list', 3, 201), (2, 'list', 4, 202), (2, 'list', 5, 203),
    (3, 'newest_list', 1, 304), (3, 'newest_list', 2, 303), (3, 'newest_list', 3, 302),
    (3, 'hot_list', 1, 301), (3, 'hot_list', 2, 302), (3, 'hot_list', 3, 303), (3, 'hot_list', 4, 304),
    (3, 'hot_list', 5, 301), (3, 'hot_list', 6, 302), (3, 'hot_list', 7, 303), (3, 'hot_list', 8, 304),
    (3, 'hot_list', 9, 301), (3, 'hot_list', 10, 302), (3, 'hot_list', 11, 303), (3, 'hot_list', 12, 304),
    (3, 'recommend_list', 1, 301), (3, 'recommend_list', 2, 302), (3, 'recommend_list', 3, 303), (3, 'recommend_list', 4, 304),
    (3, 'list', 1, 301), (3, 'list', 2, 302), (3, 'list', 3, 303);
-- Entries that are not game rows.
INSERT INTO channel_index_entries (game_type, list, sort, tp_type, title, pic, labels, description, page_type, param, gameids) VALUES
    (1, 'hot_list', 13, 1, '春季福利活动', '{web}/img/banner/105.png', '', '', 'url', '{"target_url":"{web}/page/activity/spring.html"}', ''),
    (1, 'hot_list', 15, 2, 'BT满V合集', '{web}/img/banner/108.png', '满V,武侠,角色扮演', '上线即满V的精选好游', 'game_container', '{"game_list_id":"31"}', ''),
    (1, 'hot_list', 17, 3, '本周新游', '{web}/img/banner/107.png', '', '', '', '{}', '106,107,108'),
    (2, 'list', 6, 2, '折扣合集', '{web}/img/banner/205.png', '0.1折,策略', '低折扣充值的精选好游', 'game_container', '{"game_list_id":"32"}', '');

-- The top entries ("tp_data_top"): on the BT page position "2" is the video strip, on the H5
-- page "1" the video strip and "2" an inserted ad; on the discount page "1" to "6" are
-- inserted ads. A strip's games are `gameids` ("game_items"); an ad shows `gameids` as its
-- carousel ("list") or is the picture `pic`.
CREATE TABLE channel_index_top (
    id INTEGER PRIMARY KEY,
    game_type INTEGER NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    position TEXT NOT NULL,
    tp_type INTEGER NOT NULL DEFAULT 0,
    title TEXT NOT NULL DEFAULT '',
    pic TEXT NOT NULL DEFAULT '',
    page_type TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '{}',
    gameids TEXT NOT NULL DEFAULT ''
);
INSERT INTO channel_index_top (game_type, sort, position, tp_type, title, pic, page_type, param, gameids) VALUES
    (1, 1, '2', 0, '热门视频', '', '', '{}', '101,106,108'),
    (2, 1, '1', 1, '限时充值返利', '{web}/img/banner/201.png', 'gameinfo', '{"gameid":"201","game_type":"2"}', ''),
    (2, 2, '2', 1, '梦幻花园 3折', '{web}/img/banner/207.png', 'gameinfo', '{"gameid":"207","game_type":"2"}', ''),
    (3, 1, '1', 0, 'H5视频', '', '', '{}', '301,302'),
    (3, 2, '2', 1, 'H5精选活动', '{web}/img/banner/304.png', 'gameinfo', '{"gameid":"304","game_type":"3"}', '');

-- Limited-discount modules: the discount page's ("flash_discount_list_v2", in order) and the
-- H5 page's (the first of game type 3, "flash_discount_list").
CREATE TABLE channel_index_flash (
    id INTEGER PRIMARY KEY,
    game_type INTEGER NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    title TEXT NOT NULL,
    extend_endtime TEXT NOT NULL,
    gameids TEXT NOT NULL
);
INSERT INTO channel_index_flash (game_type, sort, title, extend_endtime, gameids) VALUES
    (2, 1, '限时折扣', '1924963199', '206,201,202'),
    (2, 2, '今日特惠', '1924963199', '207,203'),
    (3, 1, 'H5限时折扣', '1924963199', '301,302');

-- The games each user has played, newest first (the H5 page's "play_list").
CREATE TABLE user_played (
    uid INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    played_at INTEGER NOT NULL,
    PRIMARY KEY (uid, gameid)
);
INSERT INTO user_played (uid, gameid, played_at) VALUES
    (10001, 301, 1709251200), (10001, 303, 1709164800),
    (10002, 302, 1709251200), (10002, 304, 1709078400), (10002, 301, 1708992000);
