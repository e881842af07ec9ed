-- What the comment records carry beyond the first comment lists: the points a comment earned,
-- its views, its review state (-1 refused with a reason, 0 waiting, 1 passed) and the likes of replies.
ALTER TABLE comments ADD COLUMN reward_integral INTEGER NOT NULL DEFAULT 0;
ALTER TABLE comments ADD COLUMN view_count INTEGER NOT NULL DEFAULT 0;
ALTER TABLE comments ADD COLUMN verify_status INTEGER NOT NULL DEFAULT 1;
ALTER TABLE comments ADD COLUMN fail_reason TEXT NOT NULL DEFAULT '';
ALTER TABLE comment_replies ADD COLUMN like_count INTEGER NOT NULL DEFAULT 0;

-- One like per user and reply.
CREATE TABLE comment_reply_likes (
    uid INTEGER NOT NULL,
    reply_id INTEGER NOT NULL,
    PRIMARY KEY (uid, reply_id)
);

UPDATE comments SET view_count = 40 + (comment_id % 97) * 3;
UPDATE comments SET pics = '["{web}/img/shot/1.png","{web}/img/shot/2.png","{web}/img/shot/3.png"]' WHERE comment_id = 3112;
UPDATE comment_replies SET like_count = 2 WHERE reply_id = 5001;

-- demo002's own comments: one rewarded, one with five pictures, one refused in review.
INSERT INTO comments (comment_id, gameid, uid, nickname, content, star, like_count, add_time, pics, reward_integral, view_count, verify_status, fail_reason) VALUES
    (3201, 102, 10002, '老玩家', '门派任务的奖励翻倍了，轻功跑图也顺畅了很多，推荐新人从剑宗开始。', 5, 16, 1708900000, '[]', 500, 321, 1, ''),
    (3202, 103, 10002, '老玩家', '五张截图记录了我这一周的成长，从新手村一路打到了跨服擂台。', 5, 4, 1709000000,
        '["{web}/img/shot/1.png","{web}/img/shot/2.png","{web}/img/shot/3.png","{web}/img/shot/1.png","{web}/img/shot/2.png"]', 0, 88, 1, ''),
    (3203, 101, 10002, '老玩家', '加我好友带你刷副本，私聊有福利。', 3, 0, 1709100000, '[]', 0, 0, -1, '内容含有广告或联系方式，请修改后重新发布。');
