-- The comments' pictures, replies and likes. pics is a JSON array of picture addresses.
ALTER TABLE comments ADD COLUMN pics TEXT NOT NULL DEFAULT '[]';

UPDATE comments SET pics = '["{web}/img/shot/1.png","{web}/img/shot/2.png"]' WHERE comment_id = 3001;

-- 星河战纪 (101) gets more than one page of comments (12 a page).
INSERT INTO comments (comment_id, gameid, uid, nickname, content, star, like_count, add_time, pics) VALUES
    (3101, 101, 10002, '老玩家', '开服第一天就入坑了，战舰养成线很长，适合慢慢玩。', 5, 3, 1728000000, '[]'),
    (3102, 101, 10003, '星际旅人', '福利礼包领了三个，钻石够用。', 5, 8, 1728100000, '[]'),
    (3103, 101, 10004, '小雨点', '希望多出几个舰长皮肤。', 4, 2, 1728200000, '["{web}/img/shot/3.png"]'),
    (3104, 101, 10002, '老玩家', '公会氛围不错，每天组队刷副本。', 5, 5, 1728300000, '[]'),
    (3105, 101, 10003, '星际旅人', '自动战斗很省心，上班族友好。', 5, 1, 1728400000, '[]'),
    (3106, 101, 10004, '小雨点', '剧情配音很用心，推荐戴耳机玩。', 5, 12, 1728500000, '[]'),
    (3107, 101, 10002, '老玩家', '充值返利到账很快，客服回复也及时。', 5, 4, 1728600000, '[]'),
    (3108, 101, 10003, '星际旅人', '跨服战匹配有点慢，其他都挺好。', 4, 0, 1728700000, '[]'),
    (3109, 101, 10004, '小雨点', '新手七天签到送的东西很实在。', 5, 6, 1728800000, '[]'),
    (3110, 101, 10002, '老玩家', '战舰改装系统很有深度，搭配思路很多。', 5, 9, 1728900000, '["{web}/img/shot/1.png"]'),
    (3111, 101, 10003, '星际旅人', '画质可以调低，老手机也不卡。', 4, 2, 1729000000, '[]'),
    (3112, 101, 10004, '小雨点', '活动很多，每周都有新东西可以领。', 5, 7, 1729100000, '[]');

CREATE TABLE comment_replies (
    reply_id INTEGER PRIMARY KEY AUTOINCREMENT,
    comment_id INTEGER NOT NULL,
    uid INTEGER NOT NULL,
    nickname TEXT NOT NULL,
    -- The reply answered inside the comment: its writer; 0 and '' for a reply to the comment.
    to_uid INTEGER NOT NULL DEFAULT 0,
    to_nickname TEXT NOT NULL DEFAULT '',
    content TEXT NOT NULL,
    add_time INTEGER NOT NULL
);
CREATE INDEX comment_replies_comment ON comment_replies (comment_id, add_time);
INSERT INTO comment_replies (reply_id, comment_id, uid, nickname, to_uid, to_nickname, content, add_time) VALUES
    (5001, 3112, 10003, '星际旅人', 0, '', '同意，这周的礼包码也很给力。', 1729150000),
    (5002, 3112, 10004, '小雨点', 10003, '星际旅人', '礼包码在哪里领呀？', 1729160000),
    (5003, 3112, 10002, '老玩家', 10004, '小雨点', '详情页的礼包页签里就有。', 1729170000),
    (5004, 3112, 10003, '星际旅人', 0, '', '谢谢分享！', 1729180000),
    (5005, 3110, 10004, '小雨点', 0, '', '求一个改装搭配攻略。', 1728950000),
    (5006, 3001, 10004, '小雨点', 0, '', '建模确实好看。', 1719900000);

-- One like per user and comment.
CREATE TABLE comment_likes (
    uid INTEGER NOT NULL,
    comment_id INTEGER NOT NULL,
    PRIMARY KEY (uid, comment_id)
);
