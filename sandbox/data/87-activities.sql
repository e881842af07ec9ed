-- Activities and sharing: the activity pictures ("huodong_piclist", newest first), the games
-- of the free-648 activity ("hd_648"), the invitation page's rule and invitees
-- ("user_invite_page") and the finished shares of games ("add_invite").
CREATE TABLE activities (
    id INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL DEFAULT 0,
    title TEXT NOT NULL,
    title2 TEXT NOT NULL DEFAULT '',
    pic TEXT NOT NULL DEFAULT '',
    url TEXT NOT NULL DEFAULT '',
    is_newest INTEGER NOT NULL DEFAULT 0,
    fabutime INTEGER NOT NULL
);
INSERT INTO activities (id, gameid, title, title2, pic, url, is_newest, fabutime) VALUES
    (5101, 101, '星河战纪 开服七日狂欢', '活动', '{web}/img/banner/101.png', '{web}/page/activity/spring.html', 1, 1709251200),
    (5102, 102, '龙渊剑歌 新手攻略', '攻略', '{web}/img/banner/102.png', '{web}/page/activity/spring.html', 0, 1709164800),
    (5103, 103, '首充双倍 限时返利', '活动', '{web}/img/banner/103.png', '{web}/page/activity/spring.html', 0, 1709078400),
    (5104, 0, '平台春季签到活动', '活动', '{web}/img/banner/104.png', '{web}/page/activity/spring.html', 0, 1708992000),
    (5105, 104, '铁甲纪元 机甲攻略', '攻略', '{web}/img/banner/105.png', '{web}/page/activity/spring.html', 0, 1708905600),
    (5106, 105, '周末登录领好礼', '活动', '{web}/img/banner/101.png', '{web}/page/activity/spring.html', 0, 1708819200),
    (5107, 101, '星河战纪 公会争霸赛', '活动', '{web}/img/banner/102.png', '{web}/page/activity/spring.html', 0, 1708732800),
    (5108, 102, '龙渊剑歌 门派攻略', '攻略', '{web}/img/banner/103.png', '{web}/page/activity/spring.html', 0, 1708646400),
    (5109, 103, '累计充值送好礼', '活动', '{web}/img/banner/104.png', '{web}/page/activity/spring.html', 0, 1708560000),
    (5110, 0, '邀请好友得积分', '活动', '{web}/img/banner/105.png', '{web}/page/activity/spring.html', 0, 1708473600),
    (5111, 104, '铁甲纪元 元宵活动', '活动', '{web}/img/banner/101.png', '{web}/page/activity/spring.html', 0, 1708387200),
    (5112, 105, '新游预约抽奖', '活动', '{web}/img/banner/102.png', '{web}/page/activity/spring.html', 0, 1708300800);

-- Games that give a 648 recharge card on registration.
CREATE TABLE hd648_games (
    gameid INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL DEFAULT 0,
    intro TEXT NOT NULL DEFAULT ''
);
INSERT INTO hd648_games (gameid, sort, intro) VALUES
    (101, 1, '注册即送648元充值卡'),
    (102, 2, '创角送648元充值卡'),
    (104, 3, '首日登录送648元充值卡');

-- The invitation page's texts and each user's invitees.
CREATE TABLE invite_page (name TEXT PRIMARY KEY, value TEXT NOT NULL);
INSERT INTO invite_page (name, value) VALUES
    ('rule', '1.好友通过您的邀请链接注册并登录，您可获得50积分；' || char(10) || '2.好友首次充值，您再获得100积分；' || char(10) || '3.每日最多获得20位好友的邀请奖励。'),
    ('reward', '50');
CREATE TABLE user_invites (
    uid INTEGER NOT NULL,
    invitee TEXT NOT NULL,
    reward INTEGER NOT NULL,
    addtime INTEGER NOT NULL
);
INSERT INTO user_invites (uid, invitee, reward, addtime) VALUES
    (10001, '小雨点', 50, 1709000000),
    (10001, '星际旅人', 150, 1709100000);

-- One row per user, game and share type; a repeated share only moves its time.
CREATE TABLE game_shares (
    uid INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    type INTEGER NOT NULL,
    addtime INTEGER NOT NULL,
    PRIMARY KEY (uid, gameid, type)
);
