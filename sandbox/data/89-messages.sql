-- Customer service: the contact lines, the feedback categories and the feedback users send.
INSERT INTO app_settings (action, data) VALUES
    ('kefu_info', '[{"title":"在线客服","content":"每天 09:00-24:00，在「我的」-「客服中心」发起咨询，平均 3 分钟内回复。"},'
        || '{"title":"客服QQ","content":"800012345（工作日 09:00-18:00）"},'
        || '{"title":"客服邮箱","content":"service@zentho.sandbox.test"}]');

CREATE TABLE feedback_categories (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO feedback_categories (id, name, sort) VALUES
    (1, '功能建议', 1),
    (2, '游戏问题', 2),
    (3, '充值问题', 3),
    (4, '其他', 4);

CREATE TABLE feedbacks (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    cate_id INTEGER NOT NULL,
    content TEXT NOT NULL,
    qq_number TEXT NOT NULL DEFAULT '',
    created INTEGER NOT NULL
);

-- A question of demo001 with two answers from other players: its comment interactions.
INSERT INTO questions (qid, gameid, uid, content, add_time, status, can_solve) VALUES
    (8901, 102, 10001, '龙渊剑歌的神兵怎么升阶最快？', 1709100000, 0, 1);
INSERT INTO answers (aid, qid, uid, content, add_time, like_count) VALUES
    (8951, 8901, 10003, '每天把副本次数打满，神兵材料基本够用。', 1709150000, 2),
    (8952, 8901, 10004, '活动期间兑换升阶石最划算。', 1709160000, 0);

-- The game id the problem reports are posted under, and the reports kept (never comments).
CREATE TABLE feedback_games (gameid INTEGER PRIMARY KEY);
INSERT INTO feedback_games (gameid) VALUES (9999);
CREATE TABLE game_reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    content TEXT NOT NULL,
    pictures INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL
);
