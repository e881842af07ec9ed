-- The extended game lists ("get_extend_game_list" by "eid"): the limited-time discount zones and
-- the new-game collection (eid 29, whose games carry their vouchers). A list's end is ends_in
-- seconds after the clock's now when the list is asked for, so the demo and the tests always see
-- a live count-down; a list without ends_in sends its endtime text as it is (NULL: no key).
CREATE TABLE extend_lists (
    eid INTEGER PRIMARY KEY,
    title TEXT NOT NULL,
    pic_url TEXT NOT NULL DEFAULT '',
    banner_pic TEXT NOT NULL DEFAULT '',
    ends_in INTEGER,
    endtime TEXT
);
INSERT INTO extend_lists (eid, title, pic_url, banner_pic, ends_in, endtime) VALUES
    (1, '限时折扣 0.1折起', '{web}/img/banner/201.png', '', 90061, NULL),
    (2, '周末特惠 仙侠专场', '{web}/img/banner/202.png', '', 3599, NULL),
    (3, '往期折扣', '{web}/img/banner/205.png', '', -60, NULL),
    (29, '新游免费玩', '', '{web}/img/banner/101.png', NULL, NULL);

-- The games of each list, in display order; flash_discount, when set, is the list's own price.
CREATE TABLE extend_list_games (
    eid INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0,
    flash_discount TEXT,
    PRIMARY KEY (eid, gameid)
);
INSERT INTO extend_list_games (eid, gameid, sort, flash_discount) VALUES
    (1, 201, 1, '0.1'), (1, 202, 2, '1.5'), (1, 203, 3, '2'), (1, 204, 4, '1'), (1, 205, 5, '2.5'),
    (2, 202, 1, '1'), (2, 206, 2, '1.8'),
    (3, 203, 1, NULL),
    (29, 101, 1, NULL), (29, 102, 2, NULL), (29, 105, 3, NULL);
