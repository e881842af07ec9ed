-- The search screen's hot searches ("s_best" of "game_s_best" with best_title "0"): cards with
-- two lines, a badge (t_type 1 热, 2 新, 3 荐) and the router's jump; param is JSON.
CREATE TABLE search_hot (
    id INTEGER PRIMARY KEY,
    title TEXT NOT NULL,
    title2 TEXT NOT NULL,
    t_type INTEGER NOT NULL,
    page_type TEXT NOT NULL,
    param TEXT NOT NULL DEFAULT '{}',
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO search_hot (id, title, title2, t_type, page_type, param, sort) VALUES
    (1, '星河战纪', '送满级VIP', 1, 'gameinfo', '{"gameid":"101","game_type":"1"}', 10),
    (2, '九州仙缘', '充值3折', 2, 'gameinfo', '{"gameid":"202","game_type":"2"}', 20),
    (3, '方块消消乐', '即点即玩', 3, 'gameinfo', '{"gameid":"301","game_type":"3"}', 30);

-- The featured picture under the cards ("s_best_pic"); no row, no picture.
CREATE TABLE search_hot_pic (
    id INTEGER PRIMARY KEY,
    pic TEXT NOT NULL,
    page_type TEXT NOT NULL,
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO search_hot_pic (id, pic, page_type, param) VALUES
    (1, '{web}/img/banner/101.png', 'gameinfo', '{"gameid":"101","game_type":"1"}');
