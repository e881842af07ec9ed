-- The daily tasks of "community_daily_tasklist", in listing order, and each user's progress per
-- platform day (day = midnight UTC+8 as seconds since 1970). A task is finished once its
-- finished_count reaches task_count; a claim pays reward_integral points once a day.
CREATE TABLE daily_tasks (
    tid INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL,
    task_name TEXT NOT NULL,
    description TEXT NOT NULL,
    task_icon TEXT NOT NULL,
    task_count INTEGER NOT NULL,
    task_type INTEGER NOT NULL,
    reward_integral INTEGER NOT NULL
);
INSERT INTO daily_tasks (tid, sort, task_name, description, task_icon, task_count, task_type, reward_integral) VALUES
    (201, 1, '储值累计达到30代币', '当天任意充值一次即可完成', 'taskCenter_t201', 1, 2, 10),
    (202, 2, '花费10代币购买', '当天购买任意PLUS会员即可完成', 'taskCenter_t202', 1, 2, 10),
    (203, 3, '每日分享', '分享任意游戏给好友即可完成', 'taskCenter_t203', 1, 2, 10);

CREATE TABLE daily_task_progress (
    uid INTEGER NOT NULL,
    tid INTEGER NOT NULL,
    day INTEGER NOT NULL,
    finished_count INTEGER NOT NULL DEFAULT 0,
    claimed INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (uid, tid, day)
);

-- Who has had the one-time membership trial, and when (seconds since 1970).
CREATE TABLE vip_trials (
    uid INTEGER PRIMARY KEY,
    granted INTEGER NOT NULL
);
