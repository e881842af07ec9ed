-- The classify and ranking pages of the discover tab: the genres ("game_genre"), the games of
-- each genre ("gamelist") and the two rankings ("ranking").

-- Genres; type 1 is a gameplay genre, 2 a type-and-theme genre (the filter panel's two groups).
CREATE TABLE genres (
    genre_id INTEGER PRIMARY KEY,
    genre_name TEXT NOT NULL,
    type INTEGER NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO genres (genre_id, genre_name, type, sort) VALUES
    (11, '角色扮演', 1, 1), (12, '动作冒险', 1, 2), (13, '策略卡牌', 1, 3),
    (21, '仙侠', 2, 4), (22, '三国', 2, 5), (23, '科幻', 2, 6);

-- The genres of each game.
CREATE TABLE game_genres (
    gameid INTEGER NOT NULL,
    genre_id INTEGER NOT NULL,
    PRIMARY KEY (genre_id, gameid)
);

-- Games with a running activity (the "有活动" filter).
ALTER TABLE games ADD COLUMN has_hd INTEGER NOT NULL DEFAULT 0;
UPDATE games SET has_hd = 1 WHERE gameid IN (101, 103, 201, 204, 302);

INSERT INTO game_genres (gameid, genre_id) VALUES
    (101, 11), (101, 23), (102, 12), (103, 13), (104, 13), (105, 12), (106, 13), (107, 11), (108, 12),
    (201, 12), (201, 23), (202, 11), (202, 21), (203, 12), (204, 13), (204, 22), (205, 12), (206, 13), (206, 23),
    (207, 12), (208, 11), (301, 12), (302, 12), (303, 13), (303, 22), (304, 11);

-- Sixty-six more games of each type (ids 1101-1166, 1201-1266, 1301-1366), each with an icon of
-- its own (scripts/gen-sandbox-images): game n has the gameplay genre 11 + n mod 3 and the theme
-- genre 21 + (n / 3) mod 3, so every genre holds more than two pages of ten games of each type.
CREATE TEMP TABLE name_parts (position INTEGER PRIMARY KEY, head TEXT NOT NULL, tail TEXT NOT NULL);
INSERT INTO name_parts (position, head, tail) VALUES
    (0, '星海', '征途'), (1, '龙城', '传奇'), (2, '幻境', '奇缘'), (3, '天剑', '物语'), (4, '苍狼', '战记'),
    (5, '灵域', '英雄'), (6, '赤焰', '争锋'), (7, '云梦', '无双'), (8, '铁血', '王座'), (9, '玄武', '神话'),
    (10, '凌霄', '远征');

WITH RECURSIVE numbers(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM numbers WHERE n < 66),
    kinds(t) AS (VALUES (1), (2), (3))
INSERT INTO games (gameid, game_type, gamename, gameicon, pic, genre_str, label_name, game_label, game_labels, top_labels,
    first_label, discount, flash_discount, is_flash, flash_discount_endtime, hide_discount_label, client_size, game_summary,
    game_description, download_url, game_download_url, play_count, game_online_time, has_hd, sort)
SELECT 1000 + t * 100 + n, t,
    (SELECT head FROM name_parts WHERE position = n % 11) || (SELECT tail FROM name_parts WHERE position = (n / 11 + t) % 11)
        || CASE t WHEN 1 THEN '' WHEN 2 THEN 'OL' ELSE 'H5' END,
    '{web}/img/game/' || (1000 + t * 100 + n) || '.png', '{web}/img/banner/' || (t * 100 + 1 + n % 4) || '.png',
    (SELECT genre_name FROM genres WHERE genre_id = 11 + n % 3) || ' ' || (SELECT genre_name FROM genres WHERE genre_id = 21 + (n / 3) % 3),
    label, '', '[{"label_name":"' || label || '","bgcolor":"#FF5543"}]', '[]', '{"label_name":"' || label || '","bgcolor":"#FF5543"}',
    CASE t WHEN 2 THEN CAST(1 + n % 9 AS TEXT) ELSE '' END, CASE WHEN t = 2 AND n % 4 = 0 THEN '0.5' ELSE '' END,
    CASE WHEN t = 2 AND n % 4 = 0 THEN 1 ELSE 0 END, CASE WHEN t = 2 AND n % 4 = 0 THEN '1924991999' ELSE '' END,
    CASE WHEN t = 2 THEN 0 ELSE 1 END, CASE t WHEN 3 THEN '0' ELSE CAST(300 + n * 17 AS TEXT) END, '开服福利天天送',
    '一款多人在线游戏，开服即送豪华福利。',
    CASE t WHEN 3 THEN '{h5}/play/301/index.html' ELSE '{web}/dl/' || (1000 + t * 100 + n) || '.ipa' END,
    CASE t WHEN 3 THEN '{h5}/play/301/index.html'
        ELSE 'itms-services://?action=download-manifest&url={web}/dl/' || (1000 + t * 100 + n) || '.plist' END,
    1000 + (n * 7919) % 40000, date('2024-01-01', '+' || (n * 11) || ' days'), CASE WHEN n % 4 = 1 THEN 1 ELSE 0 END, 100 + n
FROM (SELECT n, t, CASE WHEN n % 5 = 0 THEN '满V' WHEN n % 7 = 0 THEN 'GM特权' WHEN t = 2 THEN '折扣' WHEN t = 3 THEN '免下载'
                        ELSE '送VIP' END AS label
      FROM numbers, kinds);

INSERT INTO game_genres (gameid, genre_id)
SELECT gameid, 11 + (gameid % 100) % 3 FROM games WHERE gameid BETWEEN 1101 AND 1366
UNION ALL
SELECT gameid, 21 + ((gameid % 100) / 3) % 3 FROM games WHERE gameid BETWEEN 1101 AND 1366;

DROP TABLE name_parts;

-- The two rankings, in order: 'new' ("ranking_new") and 'benefits' ("ranking_benefits").
CREATE TABLE ranking_entries (
    list TEXT NOT NULL,
    sort INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    PRIMARY KEY (list, sort)
);
INSERT INTO ranking_entries (list, sort, gameid) VALUES
    ('new', 1, 105), ('new', 2, 205), ('new', 3, 304), ('new', 4, 104), ('new', 5, 204), ('new', 6, 303),
    ('new', 7, 103), ('new', 8, 203),
    ('benefits', 1, 101), ('benefits', 2, 201), ('benefits', 3, 102), ('benefits', 4, 202), ('benefits', 5, 302),
    ('benefits', 6, 106), ('benefits', 7, 206);
