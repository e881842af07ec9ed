-- The H5 games' pages on the h5 host ("/play/<gameid>/index.html"): what each game's page
-- shows, its in-game orders and what its pay elements post, standing for the game server's
-- pay replies. kind 'ali' posts "aliPay" (out_trade_no, pay_str), 'wx' posts "wxPay"
-- (out_trade_no, package, wx_url, wx_plug_url), 'wxh5' is a link to the WeChat H5 payment
-- (wx_url with "&is_wx_h5pay=1"). Addresses use the catalogue's host placeholders.
CREATE TABLE h5_game_orders (
    id INTEGER PRIMARY KEY,
    gameid INTEGER NOT NULL,
    kind TEXT NOT NULL,
    title TEXT NOT NULL,
    out_trade_no TEXT NOT NULL,
    pay_str TEXT NOT NULL DEFAULT '',
    package TEXT NOT NULL DEFAULT '',
    wx_url TEXT NOT NULL DEFAULT '',
    wx_plug_url TEXT NOT NULL DEFAULT ''
);
CREATE INDEX h5_game_orders_game ON h5_game_orders (gameid, id);

INSERT INTO h5_game_orders (id, gameid, kind, title, out_trade_no, pay_str, package, wx_url, wx_plug_url) VALUES
    (1, 301, 'ali', '支付宝充值 6元（60钻石）', 'H5301A0001',
     'app_id=2021000000000001&biz_content={"out_trade_no":"H5301A0001","total_amount":"6.00","subject":"60钻石"}&sign=sandbox', '', '', ''),
    (2, 301, 'wx', '微信充值 30元（300钻石）', 'H5301W0002', '', 'zenthocashier',
     '{h5}/pay/cashier?out_trade_no=H5301W0002', 'itms-services://?action=download-manifest&url={web}/download/manifest.plist'),
    (3, 301, 'wxh5', '微信H5充值 68元（680钻石）', 'H5301H0003', '', '', '{h5}/pay/wxh5?out_trade_no=H5301H0003&is_wx_h5pay=1', ''),
    (4, 302, 'ali', '支付宝充值 6元（双倍金币）', 'H5302A0001',
     'app_id=2021000000000001&biz_content={"out_trade_no":"H5302A0001","total_amount":"6.00","subject":"双倍金币"}&sign=sandbox', '', '', ''),
    (5, 302, 'wx', '微信充值 30元（赛车礼包）', 'H5302W0002', '', 'zenthocashier',
     '{h5}/pay/cashier?out_trade_no=H5302W0002', 'itms-services://?action=download-manifest&url={web}/download/manifest.plist');
