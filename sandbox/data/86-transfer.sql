-- Game transfer. A player whose game was shut down holds transfer points (one a yuan recharged
-- there) and spends them on a reward level of a game on offer. Levels open (rewark_able) once
-- the player's recharges in that game (game_recharges) reach need_recharge; reward_type 2 hands
-- out a reward code (card_id), any other type is paid out later. Times are Unix seconds.
CREATE TABLE transfer_points (
    uid INTEGER PRIMARY KEY,
    points INTEGER NOT NULL DEFAULT 0
);
INSERT INTO transfer_points (uid, points) VALUES (10001, 300), (10002, 1305);

CREATE TABLE transfer_games (
    gameid INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO transfer_games (gameid, sort) VALUES (102, 1), (201, 2), (101, 3), (202, 4), (301, 5), (103, 6);

CREATE TABLE transfer_levels (
    index_id INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL,
    c1 INTEGER NOT NULL,
    c2_more TEXT NOT NULL DEFAULT '',
    reward_content TEXT NOT NULL,
    ex_more TEXT NOT NULL DEFAULT '',
    reward_provide TEXT NOT NULL DEFAULT '',
    reward_provide2 TEXT NOT NULL DEFAULT '',
    reward_type INTEGER NOT NULL DEFAULT 1,
    need_recharge REAL NOT NULL DEFAULT 0,
    period_days INTEGER NOT NULL DEFAULT 7,
    sort INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX transfer_levels_game ON transfer_levels (gameid, sort);
INSERT INTO transfer_levels (index_id, gameid, c1, c2_more, reward_content, ex_more, reward_provide, reward_provide2, reward_type,
    need_recharge, sort) VALUES
    (1, 102, 100, '', '价值688元的开服礼包×1', '', '进入游戏后在福利中心输入奖励码领取，每个角色限领一次', '', 2, 100, 1),
    (2, 102, 300, '另需新游累充300元', '元宝×3000，强化石×50', '角色等级达到60级', '审核通过后发放到角色邮件',
        '满足要求后48小时内发放到角色邮件', 1, 300, 2),
    (3, 102, 1000, '', '绝版坐骑“踏雪”×1', '角色等级达到80级，且新游累充1000元', '审核通过后发放到角色邮件',
        '满足要求后48小时内发放到角色邮件', 1, 1000, 3),
    (4, 201, 200, '', '钻石×2000，高级战机碎片×20', '', '审核通过后发放到角色邮件', '满足要求后48小时内发放到角色邮件', 1, 200, 1),
    (5, 101, 50, '', '新手成长礼包×1', '', '进入游戏后在福利中心输入奖励码领取', '', 2, 100, 1),
    (6, 202, 150, '另需新游累充50元', '仙玉×1500', '', '审核通过后发放到角色邮件', '满足要求后48小时内发放到角色邮件', 1, 50, 1),
    (7, 301, 80, '', '金币×8000', '', '审核通过后发放到游戏账号', '满足要求后48小时内发放到游戏账号', 1, 0, 1),
    (8, 103, 120, '', '限定卡包×5', '', '进入游戏后在福利中心输入奖励码领取', '', 2, 100, 1);

CREATE TABLE transfer_applications (
    index_id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    level_id INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    reward_type INTEGER NOT NULL,
    xh_username TEXT NOT NULL,
    servername TEXT NOT NULL,
    rolename TEXT NOT NULL,
    role_id TEXT NOT NULL,
    card_id TEXT NOT NULL DEFAULT '',
    applytime INTEGER NOT NULL,
    begintime INTEGER NOT NULL,
    endtime INTEGER NOT NULL
);
CREATE INDEX transfer_applications_user ON transfer_applications (uid, applytime);
INSERT INTO transfer_applications (index_id, uid, level_id, gameid, reward_type, xh_username, servername, rolename, role_id, card_id,
    applytime, begintime, endtime) VALUES
    (1, 10002, 1, 102, 2, 'd2xh102a', '龙渊2服', '青锋剑客', '88001', '73920581', 1708876800, 1708876800, 1709481599),
    (2, 10002, 4, 201, 1, 'd2xh201a', '苍穹1服', '云中鹤', '56012', '', 1708963200, 1708963200, 1709308799);

-- One row per change of a user's points; type 2 rows belong to the application apply_id.
CREATE TABLE transfer_points_log (
    log_id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    points INTEGER NOT NULL,
    balance INTEGER NOT NULL,
    grant_time INTEGER NOT NULL,
    gamename TEXT NOT NULL DEFAULT '',
    type INTEGER NOT NULL DEFAULT 1,
    apply_id TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT ''
);
CREATE INDEX transfer_points_log_user ON transfer_points_log (uid, grant_time);
INSERT INTO transfer_points_log (uid, points, balance, grant_time, gamename, type, apply_id, remark) VALUES
    (10001, 300, 300, 1706745600, '幻海传说', 1, '', '《幻海传说》停运，按充值金额1:1获得转游点数'),
    (10002, 860, 860, 1706745600, '铁甲纪元', 1, '', '《铁甲纪元》停运，按充值金额1:1获得转游点数'),
    (10002, 720, 1580, 1707350400, '灵狐物语', 1, '', '《灵狐物语》停运，按充值金额1:1获得转游点数'),
    (10002, -100, 1480, 1708876800, '龙渊剑歌', 2, '1', ''),
    (10002, -200, 1280, 1708963200, '苍穹之翼', 2, '2', ''),
    (10002, 0, 1280, 1709100000, '灵狐物语', 3, '', '补录充值核对完毕，本次无点数变动'),
    (10002, 25, 1305, 1709186400, '灵狐物语', 1, '', '补录《灵狐物语》停运前的充值25元，按1:1补发转游点数');
