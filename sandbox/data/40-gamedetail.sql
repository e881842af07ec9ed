-- The game detail page: the fields of a game record that only "gameinfo" carries, the games'
-- activities and open servers, reservation vouchers, the share texts, and the per-user
-- favourites and reservations.

-- One row per game that has detail fields; a game without a row takes the column defaults.
-- flash_discount_endtime (Unix seconds) replaces the games table's text for the page's
-- count-down; game_downline_time NULL means the record carries no such key; trial_points NULL
-- means the game has no trial play ("trial_info" is left out); benefit_content (HTML) replaces
-- the games table's text when it is not NULL.
CREATE TABLE game_details (
    gameid INTEGER PRIMARY KEY,
    flash_type INTEGER NOT NULL DEFAULT 0,
    flash_discount_endtime TEXT NOT NULL DEFAULT '',
    recycle_discount INTEGER NOT NULL DEFAULT 0,
    coupon_new INTEGER NOT NULL DEFAULT 0,
    is_ios_lost INTEGER NOT NULL DEFAULT 0,
    game_download_error TEXT NOT NULL DEFAULT '',
    game_download_presonal_url TEXT NOT NULL DEFAULT '',
    game_downline_time TEXT,
    gameinfo_page TEXT NOT NULL DEFAULT '',
    rebate_flash_content TEXT NOT NULL DEFAULT '',
    question_count INTEGER NOT NULL DEFAULT 0,
    answer_count INTEGER NOT NULL DEFAULT 0,
    fl_shenqingtianshu TEXT NOT NULL DEFAULT '0',
    trial_points INTEGER,
    benefit_content TEXT
);
INSERT INTO game_details (gameid, flash_type, flash_discount_endtime, recycle_discount, coupon_new, game_download_presonal_url,
    gameinfo_page, rebate_flash_content, question_count, answer_count, fl_shenqingtianshu, trial_points) VALUES
    (101, 0, '', 0, 1, '{web}/download.html', '{web}/page/activity/spring.html', '', 12340, 35, '3', NULL),
    (102, 0, '', 20, 0, '', '', '', 8, 2, '2', NULL),
    (103, 0, '', 0, 0, '', '', '', 0, 0, '1', 300),
    (201, 2, '1924991999', 0, 1, '', '', '<p>限时<b>首充</b>返利</p>', 56, 12, '0', NULL),
    (202, 0, '', 0, 0, '', '', '', 3, 1, '0', NULL),
    (204, 3, '1924991999', 0, 0, '', '', '', 0, 0, '0', 500),
    (301, 0, '', 0, 0, '', '', '', 2, 0, '0', NULL),
    (302, 0, '', 0, 0, '', '', '', 0, 0, '0', NULL);

UPDATE game_details SET benefit_content = '<p>上线即送<b>VIP12</b>、<font color="#FF5543">十万钻石</font>和传说战舰一艘。</p><ul><li>每日登录送体力</li><li>七日签到送战舰</li></ul>'
    WHERE gameid = 101;
UPDATE game_details SET benefit_content = '<p>全程充值<b>0.1折</b>，<i>首充</i>再送<u>专属僚机</u>。</p>' WHERE gameid = 201;
-- Every other game of the catalogue gets the defaults.
INSERT OR IGNORE INTO game_details (gameid) SELECT gameid FROM games;

-- Activities of the games ("activity" of the record). title2 "攻略" marks a guide article.
CREATE TABLE game_activities (
    id INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL,
    title TEXT NOT NULL,
    title2 TEXT NOT NULL DEFAULT '',
    is_newest TEXT NOT NULL DEFAULT '0',
    url TEXT NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX game_activities_game ON game_activities (gameid, sort);
INSERT INTO game_activities (id, gameid, title, title2, is_newest, url, sort) VALUES
    (5001, 101, '开服冲级赛，前十名送传说战舰', '活动', '1', '{web}/page/activity/spring.html', 10),
    (5002, 101, '星舰搭配新手攻略', '攻略', '0', '{web}/page/activity/spring.html', 20),
    (5003, 102, '门派比武周末开启', '活动', '1', '{web}/page/activity/spring.html', 10),
    (5004, 201, '首充双倍，限时三天', '活动', '1', '{web}/page/activity/spring.html', 10),
    (5005, 201, '僚机养成攻略', '攻略', '0', '{web}/page/activity/spring.html', 20),
    (5006, 301, '每日闯关排行榜', '活动', '0', '{web}/page/activity/spring.html', 10);

-- Open servers of the games ("serverlist"); begintime in Unix seconds.
CREATE TABLE game_servers (
    id INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL,
    servername TEXT NOT NULL,
    begintime INTEGER NOT NULL
);
CREATE INDEX game_servers_game ON game_servers (gameid, begintime);
INSERT INTO game_servers (id, gameid, servername, begintime) VALUES
    (7001, 101, '星河1服', 1709175600),
    (7002, 101, '星河2服', 1709262000),
    (7003, 101, '星河3服', 1709348400),
    (7004, 102, '江湖1服', 1709200800),
    (7005, 201, '苍穹1服', 1709290800),
    (7006, 201, '苍穹2服', 1924905600);

-- The voucher a reservation grants ("conpon_info" of the reserve reply); games without a row
-- grant none.
CREATE TABLE reserve_coupons (gameid INTEGER PRIMARY KEY, coupon_name TEXT NOT NULL);
INSERT INTO reserve_coupons (gameid, coupon_name) VALUES
    (104, '10元无门槛代金券'),
    (205, '满30减15代金券');

-- The share and invitation texts ("invite_info" of "invite_data"); the link gets the asking
-- user's uid as "tgid".
CREATE TABLE invite_info (name TEXT PRIMARY KEY, value TEXT NOT NULL);
INSERT INTO invite_info (name, value) VALUES
    ('title', 'Zentho游戏，好玩的游戏都在这里'),
    ('content', '注册即送648充值卡，和我一起来玩吧！'),
    ('url', '{web}/page/activity/spring.html'),
    ('pic', '{web}/img/game/101.png');

-- Per-user state: the games each user collected and reserved.
CREATE TABLE game_favorites (uid INTEGER NOT NULL, gameid INTEGER NOT NULL, PRIMARY KEY (uid, gameid));
CREATE TABLE game_reservations (uid INTEGER NOT NULL, gameid INTEGER NOT NULL, PRIMARY KEY (uid, gameid));
