-- Every trial-play task with its game, highest reward in points and steps ("trial_list" pages and
-- "trial_info"); the banner's and the older task centre's rows (trials, task_centre_trials) point
-- at these ids.
CREATE TABLE trial_tasks (
    tid INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL,
    total INTEGER NOT NULL,
    intro TEXT NOT NULL DEFAULT '',
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO trial_tasks (tid, gameid, total, intro, sort) VALUES
    (31, 101, 500, '下载星河战纪并创建角色，按步骤完成任务即可领取积分。', 10),
    (32, 102, 300, '下载龙渊剑歌并加入门派，完成任务即可领取积分。', 20),
    (601, 103, 300, '下载幻海传说，角色升到20级即可领取全部奖励。', 30),
    (602, 204, 500, '下载王城争霸，主城升到5级即可领取全部奖励。', 40),
    (603, 105, 200, '下载灵狐物语并完成新手引导，即可领取积分。', 50),
    (604, 104, 400, '预约铁甲纪元，上线后完成首次登录即可领取积分。', 60);

-- The steps of a task, in order, with the points each gives.
CREATE TABLE trial_steps (
    tid INTEGER NOT NULL,
    step INTEGER NOT NULL,
    title TEXT NOT NULL,
    points INTEGER NOT NULL,
    PRIMARY KEY (tid, step)
);
INSERT INTO trial_steps (tid, step, title, points) VALUES
    (31, 1, '下载并登录游戏', 100), (31, 2, '创建角色', 100), (31, 3, '角色升到10级', 300),
    (32, 1, '下载并登录游戏', 100), (32, 2, '加入门派', 200),
    (601, 1, '下载并登录游戏', 100), (601, 2, '角色升到20级', 200),
    (602, 1, '下载并登录游戏', 100), (602, 2, '主城升到3级', 150), (602, 3, '主城升到5级', 250),
    (603, 1, '完成新手引导', 200),
    (604, 1, '预约游戏', 100), (604, 2, '首次登录', 300);
