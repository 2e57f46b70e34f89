// The NF-e control benchmark program.
//   ctrnfe_bench [runs] [documents] [of the month]
// A database of the tests' model (company, settings, parties), the loopback authority on a thread
// of its own in this process and the emission module loaded as the tests load it.
// (1) The history: `documents` NF-e headers with their batch rows (one EXECUTE BLOCK), `of the
//     month` of them in the current month, the rest spread over the 39 months before. Each run
//     reads the month's list as "CONTROLE DE NF-e" does: through the window's Filtra when
//     TFrmCtrNFE is in the build, else the window's list query (the status of each row from its
//     batch row, every row fetched) and its total.
// (2) Each run authorises an NF-e of one item at the authority and saves its cancellation request
//     (untimed), then times the request's "Enviar" as the cancellation window runs it
//     (TEventosNFe::Envia: the event built, signed, sent over TLS, the answer recorded: the
//     request, the header's cancellation protocol, the batch row "CN"; the event's XML asked for).
// The first run of each warms up and is not counted.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"

#include "EnvioNFeTeste.h"
#include "support/Ambiente.h"
#include "support/AutoridadeNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"

#include "database/GeradoresChave.h"
#include "database/Sql.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/controle/FrmCtrNF.h"
#include "fiscal/nfe/controle/ListaCtrNF.h"
#include "fiscal/nfe/emissao/EventosNFe.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/Janelas.h"
#include "ui/Aplicacao.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

constexpr double kAlvoListaMs = 300;
constexpr double kAlvoCancelamentoMs = 150;
constexpr int kPrimeiraChave = 1000000;
const QString kJustificativa = QStringLiteral("Cancelamento de teste do benchmark de controle");

QTextStream saida(stdout);

// The headers and their batch rows, the month's first, spread over its days up to today (the
// window shows the month of the fiscal clock up to its date, so it lists all of them on any day
// of the month); numbers and keys of their own, after the fixtures'. One statement: the engine loops
// without a round trip per row.
void carrega(QSqlDatabase db, const QDate& hoje, int nDocs, int nMes)
{
    const QDate inicio(hoje.year(), hoje.month(), 1);
    const QString sql = QStringLiteral(
        "EXECUTE BLOCK AS "
        "DECLARE I INTEGER = 0; DECLARE D DATE; DECLARE ST VARCHAR(2); "
        "BEGIN "
        "  WHILE (I < %1) DO BEGIN "
        "    IF (I < %2) THEN D = DATEADD(MOD(I, %5) DAY TO DATE '%3'); "
        "    ELSE D = DATEADD(MOD(I, 28) DAY TO DATEADD(-(1 + MOD(I - %2, 39)) MONTH TO DATE '%3')); "
        "    ST = CASE MOD(I, 20) WHEN 0 THEN 'CN' WHEN 1 THEN 'PR' WHEN 2 THEN 'DN' ELSE 'AT' END; "
        "    INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_NUM_NF, CM_TIP_AMB, CM_DAT_EMI, "
        "      CM_RAZ_SOC, CM_TOT_NF, CM_TIP_OPE) "
        "      VALUES (%4 + :I, '55', '1', 100000 + :I, 2, :D, 'CLIENTE ' || MOD(:I, 997), 100 + MOD(:I, 5000), 1); "
        "    INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_ID_LOTE, CM_STA_TUS) "
        "      VALUES (%4 + :I, %4 + :I, %4 + :I, :ST); "
        "    I = I + 1; "
        "  END "
        "END")
                            .arg(nDocs)
                            .arg(nMes)
                            .arg(inicio.toString(Qt::ISODate))
                            .arg(kPrimeiraChave)
                            .arg(hoje.day());
    // Run as it is: a prepared text would take the block's :variables for parameters.
    if (!ExecutaCarga(db, saida, "TAB_CAB_DANFE and TAB_LOTE_DANFE", sql))
        throw std::runtime_error("the history could not be loaded");
    QString erro;
    if (!GeradoresChave::Completa(db, erro))
        throw std::runtime_error(("the key generators: " + erro).toStdString());
}

// The window's list query and total of the month, as it builds them (status "Todas", no search).
int listaEquivalente(QSqlDatabase db, const QDate& ini, const QDate& fim)
{
    const QString filtro = QStringLiteral("WHERE A.CM_MOD_ELO = '55' AND A.CM_DAT_EMI BETWEEN ? AND ? AND A.CM_TIP_AMB = ? ");
    QSqlQuery q = Sql::Consulta(
        db,
        QStringLiteral("SELECT A.*, (SELECT CASE WHEN C.CM_STA_TUS = 'PR' THEN 'PREPARADA' WHEN C.CM_STA_TUS = 'AT' THEN "
                       "'Autorizado uso da NFE' WHEN C.CM_STA_TUS = 'CN' THEN 'Cancelada' WHEN C.CM_STA_TUS = 'DN' THEN "
                       "'Denegado' WHEN C.CM_STA_TUS = 'EV' THEN 'Enviada' WHEN C.CM_STA_TUS = 'ED' THEN 'Enviada DPEC' "
                       "WHEN C.CM_STA_TUS = 'AD' THEN 'Autorizada DPEC' END FROM TAB_LOTE_DANFE C WHERE C.CM_COD_DANFE = "
                       "A.CM_COD_DANFE) STATUS FROM TAB_CAB_DANFE A ")
            + filtro + QStringLiteral("ORDER BY A.CM_NUM_NF"),
        {ini, fim, 2});
    int n = 0;
    while (q.next())
        ++n;
    Sql::Primeiro(db, QStringLiteral("SELECT SUM(A.CM_TOT_NF) FROM TAB_CAB_DANFE A ") + filtro, {ini, fim, 2});
    return n;
}

void mostra(const QString& nome, const TCronometragem& c, double alvo, const TFalhas& falhas)
{
    saida << LinhaCronometragem(nome, c) << Alvo(c, alvo) << falhas.texto() << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    TAplicacao app(argc, argv);
    const QStringList a = QApplication::arguments();
    const int rodadas = a.value(1).toInt() > 0 ? a.value(1).toInt() : 31;
    const int nDocs = a.value(2).toInt() > 0 ? a.value(2).toInt() : 200000;
    const int nMes = std::min(nDocs, a.value(3).toInt() > 0 ? a.value(3).toInt() : 5000);
    try {
        TTesteBanco banco;
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::Base(dm);
        TAutoridadeNFe autoridade;
        FixturaEmissao::Prepara(dm, autoridade.Porta());

        QElapsedTimer carga;
        carga.start();
        const QDate hoje = RelogioFiscal::Hoje(dm);
        carrega(dm.DBAUTO(), hoje, nDocs, nMes);
        saida << QStringLiteral("%1 NF-e loaded (%2 in this month) in %3 s").arg(nDocs).arg(nMes).arg(carga.elapsed() / 1000.0, 0, 'f', 1)
              << Qt::endl;

        // ---- (1) the list
        const QDate ini(hoje.year(), hoje.month(), 1), fim = ini.addMonths(1).addDays(-1);
        TFalhas falhasLista;
        if (Janelas::Existe(QStringLiteral("TFrmCtrNFE"))) {
            // The service status the list asks on opening answers in its reply window: closed
            // as soon as it shows.
            QTimer fechaRetornos;
            QObject::connect(&fechaRetornos, &QTimer::timeout, [] {
                if (QWidget* m = QApplication::activeModalWidget())
                    if (auto* d = qobject_cast<QDialog*>(m); d && !d->inherits("TFrmCtrNF"))
                        d->reject();
            });
            fechaRetornos.start(20);
            std::unique_ptr<QDialog> janela = Janelas::CriaModal(QStringLiteral("TFrmCtrNFE"), dm, nullptr);
            janela->show();
            QCoreApplication::processEvents();
            fechaRetornos.stop();
            auto* lista = dynamic_cast<TFrmCtrNF*>(janela.get());
            if (!lista)
                throw std::runtime_error("TFrmCtrNFE is no TFrmCtrNF");
            // The rows the grid shows after the refresh, the total box filled with them.
            const TCronometragem c = Cronometra(rodadas, [&](int) {
                lista->Filtra();
                return lista->QryCabNFE->rowCount();
            });
            mostra(QStringLiteral("CONTROLE DE NF-e, the list and its total (TFrmCtrNFE Filtra; the rows counted after)"), c,
                   kAlvoListaMs, falhasLista);
            janela.reset();
        } else {
            const TCronometragem c = Cronometra(rodadas, [&](int) {
                try {
                    return listaEquivalente(dm.DBAUTO(), ini, fim);
                } catch (const std::exception& e) {
                    falhasLista.conta(QString::fromUtf8(e.what()));
                    return 0;
                }
            });
            mostra(QStringLiteral("CONTROLE DE NF-e, the window's list query and total (TFrmCtrNFE not in this build)"), c,
                   kAlvoListaMs, falhasLista);
        }

        // ---- (2) the cancellation
        LiberaModuloNFE();
        TFrmNovoModuloNFE& modulo = CriaModuloNFE(dm, banco.msg);
        modulo.ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
        modulo.CarregarConfiguracoes();
        modulo.ZvNFe1().WebServices().Retorno().Esperar = [](int) {};
        TFalhas falhas;
        int nCanceladas = 0;
        const int eventosAntes = autoridade.Pedidos(QStringLiteral("evento"));
        // The document authorised and its request saved with its justification before the clock
        // starts, as the cancellation window has it when "Enviar" is pressed; the next one after
        // each run.
        int numero = 500000, iCodDanfe = 0;
        std::unique_ptr<TEventosNFe> pedido;
        const auto prepara = [&] {
            pedido.reset();
            const EnvioNFeTeste::TNotaPreparada nota = EnvioNFeTeste::NotaPreparada(dm, 1, ++numero);
            modulo.bNFeAutorizada = false;
            banco.msg.ditas.clear();
            if (!FixturaEmissao::Envia(modulo, nota.idLote, nota.iCodDanfe).bOk || !modulo.bNFeAutorizada) {
                falhas.conta(QStringLiteral("the NF-e to cancel was not authorised: ") + banco.msg.Textos().join(QStringLiteral(" / ")));
                return;
            }
            iCodDanfe = nota.iCodDanfe;
            // "AT" as the preparation window writes it after the authorisation.
            Sql::Consulta(dm.DBAUTO(), QStringLiteral("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'AT' WHERE CM_COD_DANFE = ?"),
                          {iCodDanfe});
            pedido = std::make_unique<TEventosNFe>(dm, banco.msg, TTipoEventoNFe::Cancelamento);
            pedido->Abre(iCodDanfe);
            pedido->EditaTexto(kJustificativa);
            if (!pedido->Salva()) {
                falhas.conta(QStringLiteral("the request was not saved: ") + banco.msg.Textos().join(QStringLiteral(" / ")));
                pedido.reset();
            }
        };
        prepara();
        const TCronometragem c = Cronometra(
            rodadas,
            [&](int) {
                if (!pedido)
                    return 0;
                try {
                    banco.msg.respostas = {true};
                    if (!pedido->Envia()) {
                        falhas.conta(banco.msg.ditas.isEmpty() ? QStringLiteral("not registered") : banco.msg.ditas.last().texto);
                        return 0;
                    }
                    if (Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"),
                                      {iCodDanfe})
                            .toString()
                        != QLatin1String("CN"))
                        throw std::runtime_error("the document is not \"CN\" after its registered cancellation");
                    ++nCanceladas;
                    return 1;
                } catch (const std::exception& e) {
                    falhas.conta(QString::fromUtf8(e.what()));
                    return 0;
                }
            },
            prepara);
        pedido.reset();
        if (autoridade.Pedidos(QStringLiteral("evento")) == eventosAntes)
            saida << "the cancellation: nothing reached the authority: not measured" << falhas.texto() << Qt::endl;
        else
            mostra(QStringLiteral("a cancellation built, signed, sent and recorded (TEventosNFe::Envia: CancelarNFe, the "
                                  "request \"EV\", the header's protocol, the batch row \"CN\", the event's XML asked for; %1 "
                                  "of %2 registered)")
                       .arg(nCanceladas)
                       .arg(rodadas + 1),
                   c, kAlvoCancelamentoMs, falhas);
        LiberaModuloNFE();
        return 0;
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
}
