// The customer history benchmark program.
//   histcli_bench gera <folder> [documents]   makes ZAVOR.CDB there with every schema script: one
//                                             customer with that many documents (half service
//                                             orders, half counter sales, one in four with an
//                                             NF-e, his representatives on some), and 100,000
//                                             orders and 100,000 sales of 1,000 other customers
//   histcli_bench mede <folder> [runs]        moves the customer's documents into the current
//                                             month (untimed), then times opening the history
//                                             window on him: the window made and shown, the
//                                             finder answering with him, his list filled
// The measure runs once before timing to warm the page cache.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"

#include "customers/FrmHistCli.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {
QTextStream saida(stdout);

constexpr int kCliente = 1000;
constexpr int kOutros = 100000; // orders, and as many sales, of the other customers
constexpr double kAlvoMs = 200;

int gera(const QString& pasta, int nDocumentos)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    const int nOrdens = nDocumentos / 2, nVendas = nDocumentos - nDocumentos / 2;
    const bool ok =
        ExecutaCarga(db, saida, "customers and representatives",
                     QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I <= 1000) DO BEGIN "
                                    "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_PES_SOA, CM_CNPJ_CLI, CM_ATI_VO) "
                                    "VALUES (%1 + :I, 'CLIENTE ' || :I, 'FANTASIA ' || :I, 'J', '45.678.901/0001-75', 'True'); "
                                    "INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_INA_TVO) "
                                    "VALUES (:I + 1, %1 + :I, 'REPRESENTANTE ' || :I, 'N'); I = I + 1; END END")
                         .arg(kCliente))
        && ExecutaCarga(db, saida, "the customer's orders",
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %2) DO BEGIN "
                                       "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_DAT_ENT, "
                                       "CM_DAT_SAI, CM_VAL_TOT, CM_VEC, CM_PLC_VEC, CM_COD_USR_CLI, CM_COD_FUN, CM_NUM_NFE) VALUES (:I, "
                                       "'OS', :I, IIF(MOD(:I, 3) = 0, 'QUITADA', 'FATURADA'), %1, CURRENT_DATE, CURRENT_DATE, "
                                       "100 + MOD(:I, 900), 'GOL 1.0 ' || :I, 'ABC' || LPAD(:I, 4, '0'), IIF(MOD(:I, 5) = 0, 1, -1), "
                                       "-1, IIF(MOD(:I, 4) = 0, :I, NULL)); I = I + 1; END END")
                            .arg(kCliente)
                            .arg(nOrdens))
        && ExecutaCarga(db, saida, "the customer's sales",
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %2) DO BEGIN "
                                       "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_TIPO, CM_STA_TUS, CM_DAT_VND, "
                                       "CM_VAL_TOT, CM_COD_USR_CLI, CM_NUM_NFE) VALUES (:I, :I, %1, 'VENDA', "
                                       "IIF(MOD(:I, 3) = 0, 'CARTEIRA', 'QUITADA'), CURRENT_TIMESTAMP, 50 + MOD(:I, 400), "
                                       "IIF(MOD(:I, 5) = 0, 1, -1), IIF(MOD(:I, 4) = 0, :I, NULL)); I = I + 1; END END")
                            .arg(kCliente)
                            .arg(nVendas))
        && ExecutaCarga(db, saida, "other customers' orders and sales",
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %2) DO BEGIN "
                                       "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_DAT_ENT, "
                                       "CM_DAT_SAI, CM_VAL_TOT, CM_COD_USR_CLI, CM_COD_FUN) VALUES (%3 + :I, 'OS', %3 + :I, 'FATURADA', "
                                       "%1 + 1 + MOD(:I, 1000), CURRENT_DATE - MOD(:I, 400), CURRENT_DATE - MOD(:I, 400), 100, -1, -1); "
                                       "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_TIPO, CM_STA_TUS, CM_DAT_VND, "
                                       "CM_VAL_TOT, CM_COD_USR_CLI) VALUES (%3 + :I, %3 + :I, %1 + 1 + MOD(:I, 1000), 'VENDA', 'QUITADA', "
                                       "CURRENT_TIMESTAMP - MOD(:I, 400), 50, -1); I = I + 1; END END")
                            .arg(kCliente)
                            .arg(kOutros)
                            .arg(nDocumentos))
        // One document in four of each kind with an NF-e, plus the other customers' links.
        && ExecutaCarga(db, saida, "NF-e links",
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                       "IF (MOD(I, 4) = 0) THEN INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, "
                                       "CM_COD_VND, CM_COD_DEV, CM_COD_NF) VALUES (:I, :I, :I, -1, -1, -1); "
                                       "IF (MOD(I, 4) = 2) THEN INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, "
                                       "CM_COD_VND, CM_COD_DEV, CM_COD_NF) VALUES (:I, :I, -1, :I, -1, -1); "
                                       "I = I + 1; END END")
                            .arg(nDocumentos + kOutros))
        && EstatisticasCarga(db, saida, {QStringLiteral("TAB_CAD_OS"), QStringLiteral("TAB_VND_BAL"), QStringLiteral("TAB_CTR_DANFE"),
                                         QStringLiteral("TAB_CAD_REP")});
    return ok ? 0 : 1;
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    const auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    QSqlDatabase db = dm.DBAUTO();
    // The window opens on the month of the server's date: the customer's documents are spread
    // over its days up to today.
    const QDate hoje = dm.DataServidor();
    if (!ExecutaCarga(db, saida, "the customer's documents into this month",
                      QStringLiteral("EXECUTE BLOCK AS BEGIN "
                                     "UPDATE TAB_CAD_OS SET CM_DAT_ENT = DATEADD(DAY, -MOD(CM_COD_OS, %2), DATE '%3'), "
                                     "CM_DAT_SAI = DATEADD(DAY, -MOD(CM_COD_OS, %2), DATE '%3') WHERE CM_COD_CLI = %1; "
                                     "UPDATE TAB_VND_BAL SET CM_DAT_VND = DATEADD(DAY, -MOD(CM_COD_VND, %2), TIMESTAMP '%3 10:00:00') "
                                     "WHERE CM_COD_CLI = %1; END")
                          .arg(kCliente)
                          .arg(hoje.day())
                          .arg(hoje.toString(Qt::ISODate))))
        return 1;
    // The counts first, each by its own bound statement; the line then only shows them.
    const int iOrdensCliente = ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_CLI = ?"), {kCliente});
    const int iVendasCliente = ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_COD_CLI = ?"), {kCliente});
    const int iOrdens = ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS"));
    const int iVendas = ContaCarga(db, QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL"));
    saida << QStringLiteral("customer %1: %2 orders and %3 sales; %4 orders and %5 sales in all")
                 .arg(kCliente)
                 .arg(iOrdensCliente)
                 .arg(iVendasCliente)
                 .arg(iOrdens)
                 .arg(iVendas)
          << Qt::endl;

    // The statement alone, as the window runs it when the customer is chosen.
    TFiltroHistCli filtro;
    filtro.iCodCli = kCliente;
    filtro.dAte = hoje;
    filtro.dDe = QDate(hoje.year(), hoje.month(), 1);
    const TCronometragem cLista = Cronometra(rodadas, [&](int) { return int(HistCli::Lista(db, filtro).size()); });
    saida << LinhaCronometragem(QStringLiteral("  its list's statement alone (HistCli::Lista)"), cLista) << Qt::endl;

    // The finder answers at once with the customer, as a user choosing him would.
    const Janelas::TRegistro finder(QStringLiteral("TFrmLoccli"), [](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d] {
            d->setProperty("escolha", QVariant::fromValue(TClienteBusca{kCliente, {}}));
            d->accept();
        });
        return d;
    });
    std::unique_ptr<QDialog> janela;
    TFalhas falhas;
    const TCronometragem c = Cronometra(
        rodadas,
        [&](int) {
            janela = Janelas::CriaModal(QStringLiteral("TFrmHistCli"), dm, nullptr);
            auto* h = qobject_cast<TFrmHistCli*>(janela.get());
            if (!h) {
                falhas.conta(QStringLiteral("TFrmHistCli is not registered"));
                return 0;
            }
            h->show();
            for (int i = 0; i < 100 && h->QryHist->rowCount() == 0; ++i)
                QCoreApplication::processEvents();
            if (h->QryHist->rowCount() == 0)
                falhas.conta(QStringLiteral("empty list; said: ") + Ditas(msg));
            return h->QryHist->rowCount();
        },
        [&] { janela.reset(); });
    saida << LinhaCronometragem(QStringLiteral("Histórico por Cliente for a customer with 2,000 documents opens"), c)
          << Alvo(c, kAlvoMs) << falhas.texto() << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede<QApplication>(argc, argv, QStringLiteral("histcli_bench gera <folder> [documents] | mede <folder> [runs]"), gera,
                                  2000, mede, 31);
}
