-- The rookie tasks of "community_newbie_tasklist", in listing order, and each user's state of
-- them: status 1 done (claimable), 10 reward claimed; a task without a row is not done yet.
-- Tasks 4 and 5 are done by reading their explanation ("community_finished_task").
CREATE TABLE newbie_tasks (
    tid INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL,
    task_name TEXT NOT NULL,
    description TEXT NOT NULL,
    task_icon TEXT NOT NULL,
    task_type INTEGER NOT NULL,
    reward_integral INTEGER NOT NULL
);
INSERT INTO newbie_tasks (tid, sort, task_name, description, task_icon, task_type, reward_integral) VALUES
    (1, 1, '设置昵称', '修改一次昵称即可完成', 'taskCenter_r1', 1, 20),
    (2, 2, '上传头像', '上传一张头像即可完成', 'taskCenter_r2', 1, 20),
    (3, 3, '绑定手机', '绑定手机号，账号更安全', 'taskCenter_r3', 1, 50),
    (4, 4, '了解BT手游', '阅读BT手游说明即可完成', 'taskCenter_r4', 1, 10),
    (5, 5, '了解折扣游戏', '阅读折扣游戏说明即可完成', 'taskCenter_r5', 1, 10),
    (6, 6, '首次充值', '首次充值任意金额即可完成', 'taskCenter_r6', 1, 100),
    (7, 7, '首次下载游戏', '下载任意一款游戏即可完成', 'taskCenter_r7', 1, 30);

CREATE TABLE newbie_task_progress (
    uid INTEGER NOT NULL,
    tid INTEGER NOT NULL,
    status INTEGER NOT NULL,
    PRIMARY KEY (uid, tid)
);
-- demo002 has claimed the nickname task and has the avatar task to claim.
INSERT INTO newbie_task_progress (uid, tid, status) VALUES (10002, 1, 10), (10002, 2, 1);

-- The daily tasks beyond the first three: the reservation task and the comment task.
INSERT INTO daily_tasks (tid, sort, task_name, description, task_icon, task_count, task_type, reward_integral) VALUES
    (204, 4, '预约游戏', '预约任意一款新游即可完成', 'taskCenter_t204', 1, 2, 10),
    (205, 5, '评论游戏', '评论任意一款游戏即可完成', 'taskCenter_t205', 1, 2, 5);
