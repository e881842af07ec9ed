-- The daily sign-in and the task centre. One row per user and platform day signed (day =
-- midnight UTC+8 as seconds since 1970) with the points that sign-in paid: 10 on the first day
-- of a run, 10 more for each further day in a row, at most 50, plus 5 for PLUS members.
CREATE TABLE sign_ins (
    uid INTEGER NOT NULL,
    day INTEGER NOT NULL,
    integral INTEGER NOT NULL,
    PRIMARY KEY (uid, day)
);

-- The illustrations of the sign-in page ("sign_illustration") and of the older task centre
-- ("center_illustration"); an action without a row answers "".
CREATE TABLE task_illustrations (
    action TEXT PRIMARY KEY,
    illustration_pic TEXT NOT NULL,
    title TEXT NOT NULL DEFAULT '',
    title2 TEXT NOT NULL DEFAULT '',
    page_type TEXT NOT NULL DEFAULT '',
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO task_illustrations (action, illustration_pic, title, title2, page_type, param) VALUES
    ('community_sign_page', '{web}/img/banner/104.png', '铁甲纪元 预约开启', '新游预约', 'gameinfo', '{"gameid":104,"game_type":1}'),
    ('community_task_center', '{web}/img/banner/105.png', '', '', 'gameinfo', '{"gameid":105,"game_type":1}');

-- The trial-play rows of the older task centre ("trial_list"), by sort; "total" is the highest
-- reward in points.
CREATE TABLE task_centre_trials (
    tid INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL,
    total INTEGER NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO task_centre_trials (tid, gameid, total, sort) VALUES
    (31, 101, 500, 10),
    (32, 102, 300, 20);
