/*
 * Checks how JSON dictionaries become model records through each model's property table, which
 * ties a JSON key to a member of type text, number or JSON. The first tests fix the conversions
 * between those kinds and the values left when a key or the whole dictionary is absent. Others
 * compare complete records, walk GameModel's table property by property, and check that a
 * dictionary moved into a model gives the same record as a copied one. GameModel's factory also
 * sets values of its own after the fill, taking the button colour from the shared TempData.
 */
#include "kernel/models/BaseModel.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/models/ImageModel.h"
#include "kernel/models/ModelProperty.h"
#include "kernel/models/MsgModel.h"
#include "kernel/models/OrderModel.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <type_traits>
#include <variant>

namespace ModelMappingTests {

Fnd::Json parsed(const char* text)
{
    return Fnd::Json::parse(text);
}

class ModelMapping : public testing::Test {
protected:
    // googletest builds a new fixture for each test, so each one starts with its own environment.
    TestSupport::TestEnvironment environment;
};

TEST_F(ModelMapping, ValuesConvertToThePropertyKind)
{
    struct Case {
        const char* name;
        const char* json;
        std::int32_t uid;
        Fnd::Str username;
    };
    // The row with "(null)" uses the delimiter j because its JSON contains a parenthesis followed
    // by a quote, which would end a plain raw string early. Text that is no number gives 0, a
    // fraction loses its decimals (12.9 becomes 12, not 13), and a boolean turns into the text
    // "1".
    const Case cases[] = {
        { "text number into int", R"({"uid":"10086"})", 10086, Fnd::Str() },
        { "number into int", R"({"uid":10086})", 10086, Fnd::Str() },
        { "text that is no number", R"({"uid":"abc"})", 0, Fnd::Str() },
        { "fraction cut", R"({"uid":12.9})", 12, Fnd::Str() },
        { "stored null keeps the initial value", R"({"uid":null,"username":null})", 0, Fnd::Str() },
        { "number into text", R"({"username":15})", 0, "15" },
        { "fraction into text", R"({"username":12.5})", 0, "12.5" },
        { "boolean into text", R"({"username":true})", 0, "1" },
        { "the text (null) stays a text", R"j({"username":"(null)"})j", 0, "(null)" },
        { "empty text", R"({"username":""})", 0, "" },
        { "container into text is left alone", R"({"username":[1]})", 0, Fnd::Str() },
    };
    for (const auto& c : cases) {
        auto user = UserModel::modelWithDict(parsed(c.json));
        EXPECT_EQ(user->uid, c.uid) << c.name;
        EXPECT_EQ(user->username, c.username) << c.name;
    }
}

TEST_F(ModelMapping, NoDictionaryGivesInitialValues)
{
    // The array holds a dictionary with uid 1, so a uid of 0 shows that the first element is not
    // used in place of the missing dictionary. The last two inputs are texts: one that is not
    // JSON, and one that parses but gives an array.
    const Fnd::Json inputs[] = { Fnd::Json::missing(), Fnd::Json::null(), Fnd::Json::array({ Fnd::Json::object({ { "uid", 1 } }) }),
        Fnd::Json(5), Fnd::Json("not json"), Fnd::Json("[1]") };
    for (const auto& input : inputs) {
        auto user = UserModel::modelWithDict(input);
        EXPECT_EQ(user->uid, 0) << input.description();
        // Nil and not merely empty: a field that was never filled stays distinguishable from one
        // that was received as "".
        EXPECT_TRUE(user->token.isNil()) << input.description();
    }
    // Text holding a JSON object is parsed first.
    EXPECT_EQ(UserModel::modelWithDict(Fnd::Json(R"({"uid":"7","token":"t"})"))->uid, 7);
    // A message record's "id" fills mid; one without it names no message (0), not message 1.
    EXPECT_EQ(MsgModel::modelWithDict(Fnd::Json::object({ { "msgtitle", "t" } }))->mid, 0);
    // The record's key is "id" while the property is mid, and the text "9" is converted on the
    // way.
    EXPECT_EQ(MsgModel::modelWithDict(Fnd::Json::object({ { "id", "9" } }))->mid, 9);
}

TEST_F(ModelMapping, UserFields)
{
    auto user = UserModel::modelWithDict(parsed(
        R"({"uid":"10086","username":"zentho","token":"abc","auth":"xyz","real_name":"","vip_level":"3","chongzhi":648,"autologin":1,"unknown":"x"})"));
    // The text "10086" lands in a number here, while chongzhi goes the other way below: the number
    // 648 becomes the text "648". The key "unknown" has no property and is passed over.
    EXPECT_EQ(user->uid, 10086);
    EXPECT_EQ(user->username, "zentho");
    EXPECT_EQ(user->token, "abc");
    EXPECT_EQ(user->auth, "xyz");
    EXPECT_EQ(user->real_name, "");
    // An empty text that was received is kept as it is, yet it does not count as valid text.
    EXPECT_FALSE(Fnd::isValidText(user->real_name));
    EXPECT_EQ(user->vip_level, 3);
    EXPECT_EQ(user->chongzhi, "648");
    EXPECT_EQ(user->autologin, 1);
    EXPECT_TRUE(user->mobile.isNil());
}

TEST_F(ModelMapping, GameKeysAndFactoryValues)
{
    // Set before the record is built, because the factory reads the colour at that moment.
    TempData::sharedview().setBtn_color("288DFF");
    auto game = GameModel::modelWithDict(parsed(R"({
        "gameid": 15, "id": "5", "description": "x", "game_type": "1", "is_flash": 1,
        "game_button_color": "000000", "discount": "4.5", "currentTime": "12.5",
        "coupon_list": [{"amount": "10"}], "param": {"gameid": "15"}, "cardinfo": {"cardcontent": "c"},
        "game_download_presonal_url": "https://h5/p", "is_preson_sign": "1"})"));
    // The dictionary also has "id" with the value "5", which must not replace gameid.
    EXPECT_EQ(game->gameid, "15");
    EXPECT_EQ(game->allDes, "x");
    EXPECT_EQ(game->game_type, 1);
    EXPECT_EQ(game->is_flash, 1);
    EXPECT_EQ(game->discount, "4.5");
    EXPECT_EQ(game->currentTime, 12.5);
    EXPECT_EQ(game->game_download_presonal_url, "https://h5/p");
    EXPECT_EQ(game->is_preson_sign, 1);
    // Arrays stay arrays of dictionaries, as received.
    ASSERT_TRUE(game->coupon_list.isArray());
    EXPECT_EQ(game->coupon_list[0]["amount"], Fnd::Json("10"));
    EXPECT_EQ(game->param["gameid"], Fnd::Json("15"));
    EXPECT_EQ(game->cardinfo["cardcontent"], Fnd::Json("c"));
    // No "activity" key was sent, and a JSON property then reads as missing, not as an empty list.
    EXPECT_TRUE(game->activity.isMissing());
    // The factory's own values.
    EXPECT_EQ(game->game_description, "");
    // The dictionary said "000000", so the factory's colour wins over a received one. The
    // description is different: a received text is kept, as the "d" below shows, and "" stands in
    // only when there is none.
    EXPECT_EQ(game->game_button_color, "288DFF");

    // Records keep the colour in force when they were built.
    TempData::sharedview().setBtn_color("FF5A5A");
    EXPECT_EQ(GameModel::modelWithDict(parsed(R"({"game_description":"d"})"))->game_button_color, "FF5A5A");
    EXPECT_EQ(GameModel::modelWithDict(parsed(R"({"game_description":"d"})"))->game_description, "d");
    // The older record still has its first colour, so it holds a value of its own and does not
    // look up TempData when read.
    EXPECT_EQ(game->game_button_color, "288DFF");
}

TEST_F(ModelMapping, GameWithoutColourOrDictionary)
{
    auto game = GameModel::modelWithDict(Fnd::Json::missing());
    EXPECT_EQ(game->game_description, "");
    // This test sets no colour, so the factory has none to give and the field remains nil. The
    // description still becomes "", even without a dictionary.
    EXPECT_TRUE(game->game_button_color.isNil());
    // Pins the size of the table: whoever adds or removes a GameModel property has to change this
    // number too.
    EXPECT_EQ(GameModel::properties().size(), 88u);
}

// The fill walks the dictionary and the table together in key order: every property of the
// table is reached whatever keys stand before, between and after its own.
TEST_F(ModelMapping, EveryGamePropertyIsFilledAmongUnknownKeys)
{
    // Unknown keys for the edges of the walk. In byte order the empty key comes first, then the
    // digit, the capital and the lower-case letters, and the three bytes of the last key come
    // after all ASCII.
    Fnd::Json dict = Fnd::Json::object({ { "", "x" }, { "0", "x" }, { "A", "x" }, { "zzz", "x" }, { "\xE4\xB8\xAD", "x" } });
    std::int32_t number = 1;
    // Every property gets a number of its own, counted from 1 in table order, so a value that
    // lands in the wrong member shows up as a wrong number.
    for (const auto& property : GameModel::properties()) {
        std::string key(property.jsonKey());
        dict.set(key, std::to_string(number++));
        // Close neighbours of the real key: one byte longer here and one byte shorter below, so a
        // comparison that accepts a mere prefix would pick up "x".
        dict.set(key + "_", "x");
        dict.set(key.substr(0, key.size() - 1), "x");
    }
    // Keys that are one byte short of a property's may be properties themselves ("title2"):
    // set the properties' own values again, after.
    number = 1;
    for (const auto& property : GameModel::properties())
        dict.set(property.jsonKey(), std::to_string(number++));
    // Uses makeModel directly. GameModel::modelWithDict would put the colour of TempData into
    // game_button_color and so hide the number that the fill wrote there.
    auto game = GameModel::makeModel<GameModel>(dict);
    number = 1;
    // Counts again from 1 over the same table, which only works because the order of the table is
    // the same in each pass.
    for (const auto& property : GameModel::properties()) {
        SCOPED_TRACE(std::string(property.name));
        std::string expected = std::to_string(number++);
        // property.member is a variant of member pointers, one alternative per kind of member; the
        // visit turns it into the concrete member of this record.
        std::visit(
            [&](auto member) {
                const auto& value = (*game).*member;
                using Value = std::decay_t<decltype(value)>;
                // The branch is chosen at compile time for each kind. With the number 7, a text
                // member must hold "7", a JSON member the JSON text "7", and a numeric member 7.
                if constexpr (std::is_same_v<Value, Fnd::Str>)
                    EXPECT_EQ(value, expected);
                else if constexpr (std::is_same_v<Value, Fnd::Json>)
                    EXPECT_EQ(value, Fnd::Json(expected));
                else
                    EXPECT_EQ(value, std::stoi(expected));
            },
            property.member);
    }
}

TEST_F(ModelMapping, ImageAndOrderRecords)
{
    auto image = ImageModel::modelWithDict(parsed(R"({"pic_path":"https://img/a.jpg","pid":"31","pic_width":640,"param":{"id":"9"}})"));
    EXPECT_EQ(image->pic_path, "https://img/a.jpg");
    // Not in the dictionary, so it stays nil; pic_path is not used as a substitute.
    EXPECT_TRUE(image->high_pic_path.isNil());
    EXPECT_EQ(image->pid, 31);
    EXPECT_EQ(image->pic_width, 640);
    EXPECT_EQ(image->param["id"], Fnd::Json("9"));

    auto order = OrderModel::modelWithDict(parsed(R"({"logtime":"4102444800","jiapingtaibi":100,"remark":"充值"})"));
    // 4102444800 is above 2147483647, the largest signed 32-bit value, so a narrower time field
    // would not bring it back.
    EXPECT_EQ(order->logtime, 4102444800);
    EXPECT_EQ(order->jiapingtaibi, "100");
    EXPECT_EQ(order->remark, "充值");

    auto goods = GoodsModel::modelWithDict(parsed(
        R"({"gid":"12","gameid":101,"gamename":"星河战纪","goods_title":"满级号","goods_pic":"https://img/g.jpg","goods_price":"388","show_time":4102444800})"));
    // gid and gameid are converted in opposite directions: the text "12" into a number, and the
    // number 101 into a text.
    EXPECT_EQ(goods->gid, 12);
    EXPECT_EQ(goods->gameid, "101");
    EXPECT_EQ(goods->goods_title, "满级号");
    EXPECT_EQ(goods->goods_price, 388);
    EXPECT_EQ(goods->show_time, 4102444800);
    EXPECT_TRUE(goods->pic_list.isMissing());

    auto listing = GoodsModel::modelWithDict(parsed(
        R"({"goods_status":"-2","xh_pay_total":"1234.5","trade_time":4102444800,"pic_list":[{"pid":12}],"xh_passwd":"abcd"})"));
    // The text "-2" has to keep its sign on conversion, since OffShelf is the negative status also
    // listed in the label table below.
    EXPECT_EQ(listing->goods_status, GoodsModel::OffShelf);
    EXPECT_DOUBLE_EQ(listing->xh_pay_total, 1234.5);
    EXPECT_EQ(listing->trade_time, 4102444800);
    // The entries of a list are not converted to records; "pid" is still the JSON number that was
    // sent.
    EXPECT_EQ(listing->pic_list[0]["pid"], Fnd::Json(12));
    EXPECT_EQ(listing->xh_passwd, "abcd");
}

TEST_F(ModelMapping, GoodsStatusLabels)
{
    const std::pair<std::int32_t, const char*> table[] = {
        { 1, "待审核" }, { 2, "审核中" }, { 3, "出售中" }, { 4, "转移中" },
        { 5, "已购买" }, { 10, "已出售" }, { -1, "审核未通过" }, { -2, "已下架" },
    };
    for (auto [status, label] : table)
        EXPECT_EQ(GoodsModel::statusLabel(status), label) << status;
    // Values beside and between the listed ones. An unknown status gives nil and not the label of
    // a neighbour, so callers have to expect a nil text.
    for (std::int32_t status : { 0, 6, 9, -3 })
        EXPECT_TRUE(GoodsModel::statusLabel(status).isNil()) << status;
    // 5 and 10 carry the labels 已购买 and 已出售; 4, still 转移中, does not count as dealt.
    EXPECT_TRUE(GoodsModel::isDealt(5) && GoodsModel::isDealt(10) && !GoodsModel::isDealt(4));
}

// A model with two keys that each fill two properties.
class SharedKeyModel : public BaseModel {
public:
    static std::span<const ModelProperty<SharedKeyModel>> properties()
    {
        // An entry's third value names its JSON key when that differs from the property's name:
        // title reads "name" and shown reads "list". The table is static because the returned span
        // only points at it.
        static const ModelProperty<SharedKeyModel> table[] = {
            { "name", &SharedKeyModel::name },
            { "title", &SharedKeyModel::title, "name" },
            { "list", &SharedKeyModel::list },
            { "shown", &SharedKeyModel::shown, "list" },
        };
        return table;
    }

    Fnd::Str name;
    Fnd::Str title;
    Fnd::Json list { Fnd::Json::missing() };
    Fnd::Json shown { Fnd::Json::missing() };
};

// A dictionary handed over (the lists of a reply) fills a model as a copy of it does, while
// the model takes its texts and lists out of it.
TEST_F(ModelMapping, HandedOverDictionaryFillsAsACopyDoes)
{
    TempData::sharedview().setBtn_color("288DFF");
    // The first dictionary mixes the cases that the fill has to tell apart: numbers for text, text
    // for numbers, "(null)", empty text, null, containers where text is expected, and unknown
    // keys. The second sets the two fields that the factory also touches, and the last is empty.
    const char* dictionaries[] = {
        R"j({"gameid":15,"gamename":"星河战纪","game_summary":"驾驶星舰，征服银河系的每一颗星球，开服送VIP12","label_name":"(null)",
            "genre_str":"","discount":4.5,"flash_discount":true,"title":[1],"pic":{"k":"v"},"client_size":null,"game_type":"12abc",
            "is_flash":2.9,"tp_type":true,"currentTime":"12.5","coupon_list":[{"amount":"10","name":"满100减10"}],"param":{"gameid":"15"},
            "top_labels":["上线送VIP12"],"screenshot":"https://img/s.png","description":"长描述","id":"5","unknown":"x","video_url":null})j",
        R"({"game_description":"d","game_button_color":"000000"})",
        "{}",
    };
    for (const char* text : dictionaries) {
        SCOPED_TRACE(text);
        // Being const, dict can only be read, so the first record is made from a copy. The second
        // comes from own, a separate dictionary that is moved in.
        const Fnd::Json dict = parsed(text);
        auto copied = GameModel::modelWithDict(dict);
        Fnd::Json own = dict;
        auto taken = GameModel::modelWithDict(std::move(own));
        for (const auto& property : GameModel::properties()) {
            SCOPED_TRACE(std::string(property.name));
            std::visit(
                [&](auto member) {
                    const auto& a = (*copied).*member;
                    const auto& b = (*taken).*member;
                    EXPECT_EQ(a, b);
                    // The type is compared as well, so that the check does not depend on how
                    // equality treats different kinds, such as missing and null.
                    if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Fnd::Json>) {
                        EXPECT_EQ(a.type(), b.type());
                    }
                },
                property.member);
        }
    }
    // The texts and lists were taken, not copied.
    Fnd::Json own = parsed(R"({"gamename":"星河战纪","coupon_list":[{"amount":"10"}]})");
    auto game = GameModel::modelWithDict(std::move(own));
    EXPECT_EQ(game->gamename, "星河战纪");
    EXPECT_EQ(game->coupon_list[0]["amount"], Fnd::Json("10"));
    // own is read after the move on purpose: had its text been copied, "星河战纪" would still be found
    // here.
    EXPECT_EQ(own["gamename"].text(), "");
    EXPECT_FALSE(own["coupon_list"].isArray());
    // What the model did not take is let go with the dictionary.
    Fnd::Json spent = parsed(R"({"gamename":"a","not_a_property":{"deep":[1,2,3]}})");
    // The returned record is dropped, as only the state of spent afterwards matters.
    GameModel::modelWithDict(std::move(spent));
    // The whole dictionary becomes null, including the nested "not_a_property" that no property
    // asked for.
    EXPECT_TRUE(spent.isNull());

    // A text holding a dictionary is parsed first, as for a copy.
    EXPECT_EQ(GameModel::modelWithDict(Fnd::Json(R"({"gameid":"3"})"))->gameid, "3");
    // The text parses, but to an array, so the record keeps its initial values just as for no
    // dictionary.
    EXPECT_TRUE(GameModel::modelWithDict(Fnd::Json("[1]"))->gameid.isNil());

    // A key that fills two properties gives each the whole value.
    for (bool handedOver : { false, true }) {
        SCOPED_TRACE(handedOver ? "handed over" : "copied");
        // Both values are wanted twice. If the moved dictionary gave its text to name outright,
        // title would come out empty; the same goes for list and shown.
        Fnd::Json dict = parsed(R"({"name":"第一服务器","list":[{"k":"v"}]})");
        auto model = handedOver ? BaseModel::makeModel<SharedKeyModel>(std::move(dict)) : BaseModel::makeModel<SharedKeyModel>(dict);
        EXPECT_EQ(model->name, "第一服务器");
        EXPECT_EQ(model->title, "第一服务器");
        EXPECT_EQ(model->list.dump(), R"([{"k":"v"}])");
        EXPECT_EQ(model->shown.dump(), R"([{"k":"v"}])");
    }
}

}
