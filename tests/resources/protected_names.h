// The names no line may break, in each language's table: Windows' own names
// and the names of the product and its papers, as each language writes them.
// A blank here stands for the no-break blank (U+00A0) that must hold the
// name together; between two Chinese or Japanese characters, where no blank
// is, a word joiner (U+2060) must. Read by the catalogue test, which checks
// that every table binds them, and by the fit check, which checks that no
// drawn line starts with the second half of one.
//
// The button names that Chinese and Japanese bodies quote are bound too:
// nothing else keeps "[キャンセ" from "ル]". So is the Chinese "operating
// system", a word that reads as torn apart when it is split ("操" / "作系统").
//
// A step label binds the names that fit on one line of it, as the fit check
// measures them in the label's font: each table lists them. A longer name
// wraps at its blanks there, but "Corrivane Cable" stays whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace protected_names {

struct Table {
    const char* tag;
    std::uint16_t langId;              // the language of the table's blocks
    std::vector<std::wstring> bodies;  // bound wherever the bodies name them
    // Those of them that the step labels hold bound: each fits on one line
    // of its label, as the fit check measures it in the label's font.
    std::vector<std::wstring> labels = {};
};

inline std::vector<std::wstring> With(std::vector<std::wstring> names, const std::vector<std::wstring>& more)
{
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Written alike in every language.
inline const std::vector<std::wstring>& OfAll()
{
    static const std::vector<std::wstring> names = {L"Windows XP", L"Windows Vista", L"Windows Vista\u00AE",
                                                    L"Windows 7", L"Varnex Corrivane Cable"};
    return names;
}

inline std::vector<std::wstring> ServicePacks()
{
    return {L"Service Pack 1 (SP1)", L"Service Pack 2 (SP2)"};
}

// "Corrivane Cable" is bound in the third step label of every table.
inline const std::wstring& LabelName()
{
    static const std::wstring name = L"Corrivane Cable";
    return name;
}

inline const std::vector<Table>& Tables()
{
    const std::vector<std::wstring> all = With(With(OfAll(), ServicePacks()), {L"Windows Update"});
    static const std::vector<Table> tables = {
        {"en", 0x0409,
         With(all, {L"Microsoft Windows Easy Transfer", L"Windows Easy Transfer", L"Microsoft Install Wizard",
                    L"Quick Start Guide", L"Minimum System Requirements"})},
        {"de", 0x0407, With(all, {L"Microsoft Windows-EasyTransfer"})},
        {"fr", 0x040C,
         With(all, {L"Transfert de fichiers et param\u00E8tres Windows", L"Assistant d\u2019installation de Microsoft",
                    L"Guide de d\u00E9marrage rapide", L"Configuration minimale requise"})},
        {"fr-CA", 0x0C0C,
         With(all, {L"Transfert de fichiers et param\u00E8tres Windows", L"Assistant d\u2019installation de Microsoft",
                    L"Guide de d\u00E9marrage rapide", L"Configuration minimale requise"})},
        {"es", 0x040A,
         With(all, {L"Microsoft Windows Easy Transfer", L"Windows Easy Transfer",
                    L"Asistente para la instalaci\u00F3n de Microsoft", L"Gu\u00EDa de inicio r\u00E1pido",
                    L"Requisitos m\u00EDnimos del sistema"})},
        {"it", 0x0010,
         With(all, {L"Trasferimento dati Windows", L"Installazione guidata di Microsoft", L"Guida rapida",
                    L"Requisiti minimi di sistema"})},
        {"nl", 0x0013,
         With(all, {L"Microsoft Windows Easy Transfer", L"Windows Easy Transfer", L"Windows 7-pc",
                    L"Windows 7-besturingssysteem", L"Minimale systeemvereisten"})},
        {"pt-BR", 0x0416,
         With(all, {L"Transfer\u00EAncia F\u00E1cil do Windows", L"Assistente de Instala\u00E7\u00E3o da Microsoft",
                    L"Guia de In\u00EDcio R\u00E1pido", L"Requisitos m\u00EDnimos do sistema"})},
        {"pt-PT", 0x0816,
         With(all, {L"Windows Easy Transfer", L"Assistente de Instala\u00E7\u00E3o da Microsoft",
                    L"Guia de Inicia\u00E7\u00E3o R\u00E1pida", L"Requisitos m\u00EDnimos do sistema"})},
        {"da",
         0x0006,
         With(all, {L"Windows Overf\u00F8rsel", L"Windows 7-pc", L"Microsofts installationsguide",
                    L"Minimumskrav til systemet"}),
         {L"Windows Overf\u00F8rsel"}},
        {"sv", 0x001D,
         With(all, {L"Microsoft Windows Easy Transfer", L"Windows Easy Transfer", L"Windows 7-dator",
                    L"installationsguiden fr\u00E5n Microsoft", L"Minsta systemkrav"})},
        // средство переноса данных Windows, Центру обновления Windows (the
        // Windows Update of Russian Windows), мастера установки Microsoft,
        // Кратком руководстве, Минимальные системные требования.
        {"ru", 0x0019,
         With(OfAll(),
              {L"\u043F\u0430\u043A\u0435\u0442\u043E\u043C \u043E\u0431\u043D\u043E\u0432\u043B\u0435\u043D\u0438"
               L"\u044F 1 (SP1)",
               L"\u043F\u0430\u043A\u0435\u0442\u043E\u043C \u043E\u0431\u043D\u043E\u0432\u043B\u0435\u043D\u0438"
               L"\u044F 2 (SP2)",
               L"\u0441\u0440\u0435\u0434\u0441\u0442\u0432\u043E \u043F\u0435\u0440\u0435\u043D\u043E\u0441\u0430 "
               L"\u0434\u0430\u043D\u043D\u044B\u0445 Windows",
               L"\u0421\u0440\u0435\u0434\u0441\u0442\u0432\u043E \u043F\u0435\u0440\u0435\u043D\u043E\u0441\u0430 "
               L"\u0434\u0430\u043D\u043D\u044B\u0445 Windows",
               L"\u0426\u0435\u043D\u0442\u0440\u0443 \u043E\u0431\u043D\u043E\u0432\u043B\u0435\u043D\u0438\u044F "
               L"Windows",
               L"\u043C\u0430\u0441\u0442\u0435\u0440\u0430 \u0443\u0441\u0442\u0430\u043D\u043E\u0432\u043A\u0438 "
               L"Microsoft",
               L"\u041A\u0440\u0430\u0442\u043A\u043E\u043C \u0440\u0443\u043A\u043E\u0432\u043E\u0434\u0441\u0442"
               L"\u0432\u0435",
               L"\u041C\u0438\u043D\u0438\u043C\u0430\u043B\u044C\u043D\u044B\u0435 \u0441\u0438\u0441\u0442\u0435"
               L"\u043C\u043D\u044B\u0435 \u0442\u0440\u0435\u0431\u043E\u0432\u0430\u043D\u0438\u044F"})},
        // Windows 転送ツール, Microsoft インストール ウィザード,
        // クイックスタートガイド, 最小システム要件, [次へ], [キャンセル].
        {"ja",
         0x0411,
         With(all, {L"Microsoft Windows \u8EE2\u9001\u30C4\u30FC\u30EB", L"Windows \u8EE2\u9001\u30C4\u30FC\u30EB",
                    L"Microsoft \u30A4\u30F3\u30B9\u30C8\u30FC\u30EB \u30A6\u30A3\u30B6\u30FC\u30C9",
                    L"\u30AF\u30A4\u30C3\u30AF\u30B9\u30BF\u30FC\u30C8\u30AC\u30A4\u30C9",
                    L"\u6700\u5C0F\u30B7\u30B9\u30C6\u30E0\u8981\u4EF6", L"[\u6B21\u3078]",
                    L"[\u30AD\u30E3\u30F3\u30BB\u30EB]"}),
         {L"Windows \u8EE2\u9001\u30C4\u30FC\u30EB"}},
        // Windows 사용자 환경 전송, Microsoft 설치 마법사, 빠른 시작 설명서,
        // 최소 시스템 요구 사항.
        {"ko", 0x0412,
         With(OfAll(), {L"Windows Update", L"\uC11C\uBE44\uC2A4 \uD329 1(SP1)", L"\uC11C\uBE44\uC2A4 \uD329 2(SP2)",
                        L"Microsoft Windows \uC0AC\uC6A9\uC790 \uD658\uACBD \uC804\uC1A1",
                        L"Windows \uC0AC\uC6A9\uC790 \uD658\uACBD \uC804\uC1A1",
                        L"Microsoft \uC124\uCE58 \uB9C8\uBC95\uC0AC", L"\uBE60\uB978 \uC2DC\uC791 \uC124\uBA85\uC11C",
                        L"\uCD5C\uC18C \uC2DC\uC2A4\uD15C \uC694\uAD6C \uC0AC\uD56D"})},
        // Windows 轻松传送, Microsoft 安装向导, 快速入门指南, 最低系统要求, “下一步”,
        // 操作系统.
        {"zh-CN",
         0x0804,
         With(all, {L"Microsoft Windows \u8F7B\u677E\u4F20\u9001", L"Windows \u8F7B\u677E\u4F20\u9001",
                    L"Microsoft \u5B89\u88C5\u5411\u5BFC", L"\u5FEB\u901F\u5165\u95E8\u6307\u5357",
                    L"\u6700\u4F4E\u7CFB\u7EDF\u8981\u6C42", L"\u201C\u4E0B\u4E00\u6B65\u201D",
                    L"\u64CD\u4F5C\u7CFB\u7EDF"}),
         {L"Windows \u8F7B\u677E\u4F20\u9001"}},
        // Windows 輕鬆傳輸, Microsoft 安裝精靈, 快速入門指南, 最低系統需求, [下一步],
        // 作業系統.
        {"zh-TW",
         0x0404,
         With(all, {L"Microsoft Windows \u8F15\u9B06\u50B3\u8F38", L"Windows \u8F15\u9B06\u50B3\u8F38",
                    L"Microsoft \u5B89\u88DD\u7CBE\u9748", L"\u5FEB\u901F\u5165\u9580\u6307\u5357",
                    L"\u6700\u4F4E\u7CFB\u7D71\u9700\u6C42", L"[\u4E0B\u4E00\u6B65]", L"\u4F5C\u696D\u7CFB\u7D71"}),
         {L"Windows \u8F15\u9B06\u50B3\u8F38"}},
        // Windows 輕鬆傳輸, Microsoft 安裝精靈, 快速入門指南, 最低系統要求, [下一步],
        // 操作系統.
        {"zh-HK",
         0x0C04,
         With(all, {L"Microsoft Windows \u8F15\u9B06\u50B3\u8F38", L"Windows \u8F15\u9B06\u50B3\u8F38",
                    L"Microsoft \u5B89\u88DD\u7CBE\u9748", L"\u5FEB\u901F\u5165\u9580\u6307\u5357",
                    L"\u6700\u4F4E\u7CFB\u7D71\u8981\u6C42", L"[\u4E0B\u4E00\u6B65]", L"\u64CD\u4F5C\u7CFB\u7D71"}),
         {L"Windows \u8F15\u9B06\u50B3\u8F38"}},
    };
    return tables;
}

}  // namespace protected_names
