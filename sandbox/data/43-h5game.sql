-- The H5 games' pages on the h5 host ("/play/<gameid>/index.html"): what each game's page
-- shows, its in-game offers and what its pay elements post, standing for the game server's
-- pay replies. kind 'ali' posts "aliPay" (out_trade_no, pay_str), 'wx' posts "wxPay"
-- (out_trade_no, package, wx_url, wx_plug_url), 'wxh5' is a link to the WeChat H5 payment
-- (wx_url with "&is_wx_h5pay=1"). Addresses use the catalogue's host placeholders. The rows'
-- order numbers are the page's sample orders; the page's script makes a player's own order
-- of the same offer (h5_game_player_orders) before it pays.
CREATE TABLE h5_game_orders (
    id INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL,
    kind TEXT NOT NULL,
    title TEXT NOT NULL,
    out_trade_no TEXT NOT NULL,
    pay_str TEXT NOT NULL DEFAULT '',
    package TEXT NOT NULL DEFAULT '',
    wx_url TEXT NOT NULL DEFAULT '',
    wx_plug_url TEXT NOT NULL DEFAULT '',
    total_amount TEXT NOT NULL DEFAULT '',
    subject TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX h5_game_orders_game ON h5_game_orders (gameid, kind);

INSERT INTO h5_game_orders (id, gameid, kind, title, out_trade_no, pay_str, package, wx_url, wx_plug_url, total_amount, subject) VALUES
    (1, 301, 'ali', '支付宝充值 6元（60钻石）', 'H5301A0001',
     'app_id=2021000000000001&biz_content={"out_trade_no":"H5301A0001","total_amount":"6.00","subject":"60钻石"}&sign=sandbox', '', '', '',
     '6.00', '60钻石'),
    (2, 301, 'wx', '微信充值 30元（300钻石）', 'H5301W0002', '', 'zenthocashier',
     '{h5}/pay/cashier?out_trade_no=H5301W0002', 'itms-services://?action=download-manifest&url={web}/download/manifest.plist',
     '30.00', '300钻石'),
    (3, 301, 'wxh5', '微信H5充值 68元（680钻石）', 'H5301H0003', '', '', '{h5}/pay/wxh5?out_trade_no=H5301H0003&is_wx_h5pay=1', '',
     '68.00', '680钻石'),
    (4, 302, 'ali', '支付宝充值 6元（双倍金币）', 'H5302A0001',
     'app_id=2021000000000001&biz_content={"out_trade_no":"H5302A0001","total_amount":"6.00","subject":"双倍金币"}&sign=sandbox', '', '', '',
     '6.00', '双倍金币'),
    (5, 302, 'wx', '微信充值 30元（赛车礼包）', 'H5302W0002', '', 'zenthocashier',
     '{h5}/pay/cashier?out_trade_no=H5302W0002', 'itms-services://?action=download-manifest&url={web}/download/manifest.plist',
     '30.00', '赛车礼包'),
    (6, 303, 'ali', '支付宝充值 6元（名将令×10）', 'H5303A0001',
     'app_id=2021000000000001&biz_content={"out_trade_no":"H5303A0001","total_amount":"6.00","subject":"名将令×10"}&sign=sandbox', '', '', '',
     '6.00', '名将令×10'),
    (7, 303, 'wx', '微信充值 30元（五虎上将礼包）', 'H5303W0002', '', 'zenthocashier',
     '{h5}/pay/cashier?out_trade_no=H5303W0002', 'itms-services://?action=download-manifest&url={web}/download/manifest.plist',
     '30.00', '五虎上将礼包'),
    (8, 304, 'ali', '支付宝充值 6元（金币×600）', 'H5304A0001',
     'app_id=2021000000000001&biz_content={"out_trade_no":"H5304A0001","total_amount":"6.00","subject":"金币×600"}&sign=sandbox', '', '', '',
     '6.00', '金币×600'),
    (9, 304, 'wx', '微信充值 30元（丰收礼包）', 'H5304W0002', '', 'zenthocashier',
     '{h5}/pay/cashier?out_trade_no=H5304W0002', 'itms-services://?action=download-manifest&url={web}/download/manifest.plist',
     '30.00', '丰收礼包');

-- The orders players made from a game's page ("/play/<gameid>/order"): the newest few per user
-- are kept. A WeChat order ('wx', 'wxh5') is paid on its pay page ("/pay/cashier",
-- "/pay/wxh5"), whose address carries the order's secret; pay_key is its SHA-256 hex ('' for
-- Alipay orders, which no page pays).
CREATE TABLE h5_game_player_orders (
    id INTEGER PRIMARY KEY,
    out_trade_no TEXT NOT NULL UNIQUE,
    uid INTEGER NOT NULL,
    offer INTEGER NOT NULL REFERENCES h5_game_orders (id),
    created INTEGER NOT NULL,
    pay_key TEXT NOT NULL DEFAULT '',
    paid INTEGER NOT NULL DEFAULT 0,
    paid_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX h5_game_player_orders_user ON h5_game_player_orders (uid, id);
