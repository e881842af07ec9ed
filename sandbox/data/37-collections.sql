-- Game collections ("game_container") and game guides ("strategy_newslist", "strategy_info").

-- A collection: its banner ('' for none), title, description and games in order.
CREATE TABLE game_containers (
    container_id INTEGER PRIMARY KEY,
    title TEXT NOT NULL,
    description TEXT NOT NULL DEFAULT '',
    banner_pic TEXT NOT NULL DEFAULT ''
);
INSERT INTO game_containers (container_id, title, description, banner_pic) VALUES
    (31, 'BT满V合集', '上线即送满级VIP的精选好游，开服福利拿到手软。每款游戏都经过平台实测，登录即可领取专属礼包。', '{web}/img/banner/108.png'),
    (32, '折扣合集', '全场低至0.1折充值的策略与休闲游戏，省下的每一分都算数。', ''),
    (33, '空合集', '', '');

CREATE TABLE game_container_games (
    container_id INTEGER NOT NULL,
    sort INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    PRIMARY KEY (container_id, sort)
);
INSERT INTO game_container_games (container_id, sort, gameid) VALUES
    (31, 1, 101), (31, 2, 102), (31, 3, 103), (31, 4, 104), (31, 5, 105), (31, 6, 301),
    (32, 1, 201), (32, 2, 202), (32, 3, 203), (32, 4, 204), (32, 5, 205);

-- The guide list's three recommendation pictures, each a jump of the router.
CREATE TABLE strategy_recommends (
    id INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL,
    pic TEXT NOT NULL,
    page_type TEXT NOT NULL,
    param TEXT NOT NULL DEFAULT '{}'
);
INSERT INTO strategy_recommends (sort, pic, page_type, param) VALUES
    (1, '{web}/img/banner/104.png', 'gameinfo', '{"gameid":"104","game_type":"1"}'),
    (2, '{web}/img/banner/108.png', 'gamelist', '{"game_list_id":"31"}'),
    (3, '{web}/img/banner/202.png', 'strategy_info', '{"newsid":"503"}');

-- Guide articles. fabutime: Unix seconds. content: the article's HTML, one paragraph a line.
-- extend_1: a gift code ('' for none). gameid: the article's game; NULL sends no "gameinfo".
CREATE TABLE strategy_news (
    news_id INTEGER PRIMARY KEY,
    sort INTEGER NOT NULL,
    pic TEXT NOT NULL,
    title TEXT NOT NULL,
    title2 TEXT NOT NULL DEFAULT '',
    xiaobian TEXT NOT NULL DEFAULT '',
    fabutime INTEGER NOT NULL,
    hits INTEGER NOT NULL DEFAULT 0,
    extend_1 TEXT NOT NULL DEFAULT '',
    content TEXT NOT NULL DEFAULT '',
    gameid INTEGER
);
INSERT INTO strategy_news (news_id, sort, pic, title, title2, xiaobian, fabutime, hits, extend_1, content, gameid) VALUES
    (501, 10, '{web}/img/banner/101.png', '星河战纪 新手舰队搭配指南', '开局三艘战舰怎么选？看完这篇少走弯路。', '小星', 1731024000, 12873, 'XHZJ-2024-VIP8',
     '<p><img src="{web}/img/banner/101.png" alt="舰队"/></p>
<p><span style="font-family: 微软雅黑; font-size: 14px;">A&nbsp;B&ldquo;C&rdquo;</span></p>
<p>这一段没有字体样式，不会显示。</p>
<p><span style="font-family: 微软雅黑;">开局推荐&ldquo;先锋号&rdquo;、&ldquo;曙光号&rdquo;与&ldquo;回声号&rdquo;三艘战舰：一艘负责吸收伤害，一艘输出，一艘治疗&mdash;&mdash;新手期稳扎稳打最重要。</span></p>
<p><img src="http://web.sandbox.test/img/banner/102.png"/></p>
<p><span style="font-family: 微软雅黑;">舰队等级达到20级后，记得到&middot;星港&middot;领取免费的改装零件&nbsp;&amp;&nbsp;每日补给。</span></p>
<p><img src="{web}/img/banner/103.png"/><img src="{web}/img/banner/104.png"/></p>
<p><span style="font-family: 微软雅黑;">舰长<strong>务必</strong> 每天完成远征任务。</span></p>', 101),
    (502, 20, '{web}/img/banner/102.png', '龙渊剑歌 门派选择全解析', '六大门派的定位、连招与养成路线一次讲清。', '阿剑', 1715184000, 5421, '',
     '<p><span style="font-family: 宋体;">六大门派各有所长：天剑门攻高血薄，玄武宗坚如磐石，百花谷擅长治疗。</span></p>
<p><img src="{web}/img/banner/102.png"/></p>
<p><span style="font-family: 宋体;">&nbsp;&mdash;&nbsp;</span></p>
<p><span style="font-family: 宋体;">新手建议先选玄武宗，容错率最高。</span></p>', NULL),
    (503, 30, '{web}/img/banner/202.png', '九州仙缘 渡劫必备攻略', '渡劫失败不再怕：丹药、法宝与时机。', '仙仙', 1733011200, 998, '(null)',
     '<p><span style="font-family: 楷体;">渡劫前请备好三枚护心丹。</span></p>
<p><img src="{web}/img/banner/202.png"/></p>', 202),
    (504, 40, '{web}/img/banner/103.png', '幻海传说 航海路线推荐', '三条航线收益对比。', '小海', 1714521600, 3300, 'HHCS-GIFT-01',
     '<p><span style="font-family: 微软雅黑;">东海航线收益最稳，北海航线掉落最多。</span></p>', 103),
    (505, 50, '{web}/img/banner/104.png', '铁甲纪元 机甲改装手册', '改装件怎么搭最划算。', '阿铁', 1712000000, 2100, '',
     '<p><span style="font-family: 微软雅黑;">先升级核心，再升级武器。</span></p>', 104),
    (506, 60, '{web}/img/banner/105.png', '灵狐物语 灵宠养成', '灵宠资质与技能搭配。', '狐狐', 1709251200, 1750, '',
     '<p><span style="font-family: 微软雅黑;">资质优先于等级。</span></p>', 105),
    (507, 70, '{web}/img/banner/201.png', '苍穹之翼 空战技巧', '闪避与连击的节奏。', '小翼', 1706745600, 1620, '',
     '<p><span style="font-family: 微软雅黑;">连击三次后立即闪避。</span></p>', 201),
    (508, 80, '{web}/img/banner/203.png', '萌宠大冒险 关卡速通', '第五章的隐藏路线。', '萌萌', 1704067200, 1400, '',
     '<p><span style="font-family: 微软雅黑;">第五章右侧石壁可以打破。</span></p>', 203),
    (509, 90, '{web}/img/banner/204.png', '王城争霸 主城布局', '防守型布局详解。', '城主', 1701388800, 1300, '',
     '<p><span style="font-family: 微软雅黑;">城墙内侧放箭塔。</span></p>', 204),
    (510, 100, '{web}/img/banner/205.png', '沙海遗迹 寻宝地图', '所有宝箱的位置。', '沙沙', 1698796800, 1200, '',
     '<p><span style="font-family: 微软雅黑;">第一张地图共有十二个宝箱。</span></p>', 205),
    (511, 110, '{web}/img/banner/301.png', '方块消消乐 高分秘诀', '连消的技巧。', '方方', 1696118400, 1100, '',
     '<p><span style="font-family: 微软雅黑;">先消底部，制造连锁。</span></p>', 301);
