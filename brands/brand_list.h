#pragma once
// The brands the program offers, one list for the window's brand list and for the car-data
// service's import, which warns of a brand the window could never offer. Two comma-joined UTF-8
// texts of 161 entries each that pair by position. Plain data: it includes nothing.

namespace quorrin::brands {

// Entry 0 is the prompt; then the brands, each a capital letter, a space and the name.
inline constexpr char kBrandNames[] =
    "请选择品牌,A AC Schnitzer,A 安凯客车,A 奥迪,A 阿尔法罗密欧,A 阿斯顿·马丁,B 宝骏,B 标致,B 本田,"
    "B 巴博斯,B 北汽威旺,B 宝马,B 北汽制造,B 北汽绅宝,B 北汽幻速,B 北汽新能源,B 宝沃,B 北京,B 奔驰,B 布加迪,"
    "B 别克,B 宾利,B 保时捷,B 比亚迪,B 奔腾,C 长安商用,C 成功汽车,C 长安,C 长城,C 昌河,D 大众,D 东风风神,"
    "D 东风小康,D 东风风行,D DS,D 东风风度,D 东风风光,D 东风,D 道奇,D 东南,D 大发,F 菲亚特,F 福迪,"
    "F 福汽启腾,F 丰田,F 法拉利,F 福特,F 福田,G 广汽吉奥,G GMC,G 光冈,G 观致,G 广汽传祺,H 海格,H 恒天,"
    "H 哈弗,H 华颂,H 哈飞,H 华凯,H 华泰新能源,H 悍马,H 华普,H 海马,H 华泰,H 红旗,H 黄海,J 江铃,J 金龙,"
    "J 九龙,J 金旅,J 江铃集团轻汽,J 吉利汽车,J 江铃集团新能源,J 捷豹,J Jeep,J 金杯,J 江淮,K 科尼赛克,K 开瑞,"
    "K KTM,K 卡尔森,K 卡威,K 凯翼,K 康迪,K 卡升,K 凯迪拉克,K 克莱斯勒,L 雷诺,L 劳伦士,L 理念,L 陆地方舟,"
    "L 雷丁,L LOCAL MOTORS,L 兰博基尼,L 路虎,L 路特斯,L 林肯,L 雷克萨斯,L 铃木,L 劳斯莱斯,L 猎豹汽车,"
    "L 力帆汽车,L 陆风,L 莲花汽车,M 迈凯伦,M 摩根,M MG,M 迈巴赫,M MINI,M 玛莎拉蒂,M 马自达,N 纳智捷,"
    "N 南京金龙,O 欧朗,O 欧宝,O 讴歌,P 帕加尼,Q 启辰,Q 奇瑞,Q 起亚,R 瑞麒,R 如虎,R 荣威,R 日产,S 陕汽通家,"
    "S 上汽大通,S 思铭,S 赛麟,S 斯达泰克,S smart,S 萨博,S 斯巴鲁,S 世爵,S 斯柯达,S 三菱,S 双龙,S 双环,"
    "T 特斯拉,T 腾势,T 泰卡特,W 威麟,W 五菱汽车,W 五十铃,W 潍柴英致,W 沃尔沃,W 威兹曼,X 现代,X 新凯,X 雪佛兰,"
    "X 雪铁龙,X 西雅特,Y 一汽,Y 野马汽车,Y 依维柯,Y 驭胜,Y 英菲尼迪,Y 永源,Z 知豆,Z 中华,Z 中兴,Z 众泰";

// The car-data service's ID of each brand above, in the same order.
inline constexpr char kBrandIds[] =
    "0,117,221,33,34,35,120,13,14,140,143,15,154,173,203,208,231,27,36,37,"
    "38,39,40,75,95,163,196,76,77,79,1,113,142,165,169,187,259,32,41,81,92,"
    "11,141,197,3,42,8,96,108,112,116,152,82,150,164,181,220,24,245,260,43,"
    "85,86,87,91,97,119,145,151,175,210,25,270,44,46,83,84,100,101,109,156,"
    "199,214,219,224,47,9,10,118,124,204,215,241,48,49,50,51,52,53,54,78,"
    "80,88,89,129,168,20,55,56,57,58,130,213,146,59,60,61,122,26,62,103,"
    "174,19,63,149,155,162,205,238,45,64,65,66,67,68,69,90,133,161,202,102,"
    "114,167,192,70,99,12,185,71,72,98,110,111,144,263,73,93,206,22,74,94";

}  // namespace quorrin::brands
