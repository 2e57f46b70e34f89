// The professional picker: only professionals without a dismissal date, by name, matched by name
// or nickname ("Tem" anywhere, "Começa Com" at the start), typed text taken literally; the choice
// the row's professional, an empty list told.
#include "pickers/FrmSelProf.h"
#include "pickers/SelProf.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SelProf, ActiveProfessionalsByNameOrNickname)
{
    TTesteBanco b;
    const auto fun = [&](int cod, const char* nome, const char* apelido, bool demitido) {
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_DAT_DEM, CM_SEC_AO) VALUES (?, ?, ?, ?, 'OFICINA')"),
              {cod, s(nome), s(apelido), demitido ? QVariant(QDate(2025, 1, 1)) : QVariant(QMetaType(QMetaType::QDate))});
    };
    fun(1, "ZELIA SOUZA", "ZE", false);
    fun(2, "ANTONIO PEREIRA", "TONHO", false);
    fun(3, "MARIA D'ARC", "MARI", false);
    fun(4, "ANTONIA DEMITIDA", "TONHA", true);
    TSelProf sel(*b.dm);
    const auto nomes = [&](const char* texto, bool comeca) {
        QStringList r;
        for (const auto& p : sel.Filtra(s(texto), comeca))
            r << p.sNome;
        return r;
    };
    struct Caso {
        const char* texto;
        bool comeca;
        QStringList esperado;
    } casos[] = {
        {"", false, {s("ANTONIO PEREIRA"), s("MARIA D'ARC"), s("ZELIA SOUZA")}},
        {"   ", true, {s("ANTONIO PEREIRA"), s("MARIA D'ARC"), s("ZELIA SOUZA")}},
        {"TON", false, {s("ANTONIO PEREIRA")}},
        {"TON", true, {s("ANTONIO PEREIRA")}}, // the nickname begins with it
        {"ONI", true, {}},
        {"D'A", false, {s("MARIA D'ARC")}},
        {"%", false, {s("ANTONIO PEREIRA"), s("MARIA D'ARC"), s("ZELIA SOUZA")}},
        {"DEMITIDA", false, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(nomes(c.texto, c.comeca), c.esperado) << c.texto << c.comeca;
    const auto lista = sel.Filtra(QString(), false);
    EXPECT_EQ(lista.first().sSecao, s("OFICINA"));
    EXPECT_EQ(lista.first().sDepartamento, QString());
    EXPECT_EQ(sel.Seleciona(lista, 1), 3);
    EXPECT_EQ(sel.Seleciona({}, 0), std::nullopt);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum profissional na grade para ser selecionado.")});
}

// The window itself answers its opener: the row selected, or nothing when it is closed without one.
TEST(SelProf, TheWindowAnswersTheProfessionalChosenAndNothingWhenClosed)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_SEC_AO) VALUES (7, 'BRUNO LIMA', 'BRU', 'OFICINA')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_SEC_AO) VALUES (8, 'CARLA DIAS', 'CACA', 'OFICINA')"));
    // What the user does once the picker is up.
    const auto escolhe = [&](std::function<void(TFrmSelProf&)> acao) {
        QTimer::singleShot(0, [acao] {
            auto* frm = qobject_cast<TFrmSelProf*>(QApplication::activeModalWidget());
            ASSERT_TRUE(frm);
            acao(*frm);
        });
        return TFrmSelProf::Escolhe(*b.dm, nullptr);
    };
    EXPECT_EQ(escolhe([](TFrmSelProf& f) {
                  f.DbGridSelFun->setCurrentCell(1, 0);
                  f.BtnSeleciona->click();
              }),
              8);
    EXPECT_EQ(escolhe([](TFrmSelProf& f) {
                  f.DbGridSelFun->setCurrentCell(1, 0);
                  f.reject();
              }),
              std::nullopt);
}

} // namespace
