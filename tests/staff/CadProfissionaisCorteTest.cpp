// A professional saved on a station of a shop network whose link to the database server drops
// while the save's commit is in flight, the server finishing that commit only after the station
// has stopped waiting for it: the station cannot know whether the professional was kept. The
// user is told so, and to look before saving again, never a bare "Tente novamente" (the repeat
// would meet its own professional as another one with the same nickname); saved again, the
// professional is stored once, with his commission rows.
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "database/FbApi.h"
#include "staff/CadProfissionais.h"
#include "support/EstacaoNoRelay.h"

#include <QScopeGuard>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

TEST(CadProfissionaisCorte, ASaveWhoseCommitOutcomeIsUnknownSaysSoInsteadOfTryAgain)
{
    // The station waits this long for the commit's mark once attached again.
    fb::DefineEsperaServidor(2);
    const auto esperaDeVolta = qScopeGuard([] { fb::DefineEsperaServidor(0); });
    TEstacaoNoRelay e(s("Corte-Prof1"),
                      TEstacaoNoRelay::DdlTravaAoConfirmar(s("FOR TAB_CAD_FUN AFTER INSERT AS BEGIN IF (NEW.CM_APL_FUN = 'JOAO') THEN")));
    ASSERT_TRUE(e.Pronta()) << e.Falhas().toStdString();
    TCadProfissionais c(e.Dm());
    c.AbreRegistro();
    e.Msg().ditas.clear();

    // The commit stays held at its trigger until the save has ended: cut at once, its reply lost.
    std::atomic<bool> bFim{false};
    QString excecao;
    const bool ok = e.TravaNoGatilho(
        [&] {
            c.Novo();
            c.DefineValor(s("CM_NOM_FUN"), s("JOAO DA SILVA"));
            c.DefineValor(s("CM_APL_FUN"), s("JOAO"));
            const bool r = c.Grava();
            bFim = true;
            return r;
        },
        [&](std::unique_ptr<fb::TTransacaoPropria>& trava) {
            e.Relay().Corta();
            while (!bFim)
                QThread::msleep(10);
            trava.reset();
        },
        excecao);
    ASSERT_TRUE(e.Pronta()) << e.Falhas().toStdString();
    EXPECT_EQ(excecao, QString());
    EXPECT_FALSE(ok);
    // The station cannot know the commit's outcome and says so; on a loaded machine the server may
    // first notice the dropped link and roll the held commit back, and then "not concluded" is
    // what the station finds, and true. Either way, never "Tente novamente".
    EXPECT_TRUE(e.Ditas().contains(s("não foi possível saber se ela foi gravada"))
                || e.Ditas().contains(s("a operação não foi concluída")))
        << e.Ditas().toStdString();
    EXPECT_FALSE(e.Ditas().contains(s("Tente novamente"))) << e.Ditas().toStdString();
    // Saved again once the server is back: kept or not by the cut commit, the professional is there
    // once, with his commission rows.
    if (!c.Grava())
        EXPECT_TRUE(e.Ditas().contains(s("Esse apelido ja foi utilizado"))) << e.Ditas().toStdString();
    EXPECT_EQ(e.Valor(s("SELECT COUNT(*) || '|' || (SELECT COUNT(*) FROM TAB_CAD_COM C, TAB_CAD_FUN F WHERE C.CM_COD_FUN = "
                        "F.CM_COD_FUN AND F.CM_APL_FUN = 'JOAO') FROM TAB_CAD_FUN WHERE CM_APL_FUN = 'JOAO'"))
                  .toString(),
              s("1|9"));
}
