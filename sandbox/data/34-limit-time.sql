-- The limited-time discount page ("index_page_recommend_zk"): its modules of discount games
-- ("f_zk_game_manage") and its inserted ads ("f_zk_table_plaque"). The games come from the games
-- table.

-- The modules, in display order, and their games.
CREATE TABLE limit_time_modules (
    id INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL,
    title TEXT NOT NULL,
    genre_id TEXT NOT NULL DEFAULT '0'
);
INSERT INTO limit_time_modules (id, sort, title, genre_id) VALUES
    (1, 10, '今日限时 0.1折起', '0'),
    (2, 20, '仙侠新服 限时特惠', '6'),
    (3, 30, '策略精选 折上折', '4'),
    (4, 40, '周末狂欢 充值返利', '0');

CREATE TABLE limit_time_module_games (
    module_id INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (module_id, gameid)
);
INSERT INTO limit_time_module_games (module_id, gameid, sort) VALUES
    (1, 201, 1), (1, 202, 2), (1, 203, 3), (1, 204, 4), (1, 205, 5),
    (2, 202, 1), (2, 206, 2), (2, 207, 3),
    (3, 201, 1), (3, 203, 2), (3, 208, 3), (3, 204, 4),
    (4, 205, 1), (4, 207, 2), (4, 208, 3);

-- The inserted ads: plaque N (2 to 8) follows module N - 1; plaque 1 is not shown. tp_type is
-- the ad's layout (1 picture with a tag and caption, 2 titled picture with a caption band).
CREATE TABLE limit_time_plaques (
    number INTEGER PRIMARY KEY CHECK (number BETWEEN 1 AND 8),
    tp_type INTEGER NOT NULL,
    title TEXT NOT NULL,
    title2 TEXT NOT NULL DEFAULT '',
    title2_color TEXT NOT NULL DEFAULT '',
    labels TEXT NOT NULL DEFAULT '',
    pic TEXT NOT NULL,
    page_type TEXT NOT NULL,
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO limit_time_plaques (number, tp_type, title, title2, title2_color, labels, pic, page_type, param) VALUES
    (2, 1, '苍穹之翼 限时0.1折', '限时', '#FF5543', '', '{web}/img/banner/201.png', 'gameinfo', '{"gameid":"201","game_type":"2"}'),
    (3, 2, '九州仙缘 周末特惠', '', '', '充值3折 · 送VIP8', '{web}/img/banner/202.png', 'gameinfo', '{"gameid":"202","game_type":"2"}'),
    (5, 1, '春日活动 充值返利', '活动', '#288DFF', '', '{web}/img/banner/102.png', 'url', '{"target_url":"{web}/page/activity/spring.html"}');
