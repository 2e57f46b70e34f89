// The office's two PCs while the stations emit, from the server PC's installation, until the stop
// file appears:
// - the voiding PC voids, at the authority (TInutilizacaoNFe in the authority mode, through the
//   emission module), a range of two numbers from the next one the numbering of NF-e (model 55)
//   and NFC-e (65) would take, each time the stations have numbered past its last one, so that
//   it meets the stations' takes at the numbering's edge. A range a station reached meanwhile is
//   refused by the check under the numbering's lock; the stations pass over one that was
//   recorded, also one recorded while they were taking a number: a number is voided or used,
//   never both;
// - the cancelling PC cancels authorised NF-e of the stations as the cancellation window does
//   (TEventosNFe: the request saved, then sent through the module's CancelarNFe; registered, the
//   document "CN").
// Each try is one line of the PC's file:
//   INUT     <model> <series> <first> <last> <ms> OK|RECUSA <messages>
//   CANCELA  <danfe key> <access key> <ms> OK|RECUSA <messages>
#include "estacoes_bench.h"

#include "../comum/Ditas.h"

#include "database/Sql.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "fiscal/nfe/emissao/EventosNFe.h"
#include "fiscal/nfe/emissao/InutilizacaoNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "context/DMPrincipal.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <stdexcept>

namespace Estacoes {

namespace {

// Waits about iMs, in short steps, so that the stop file ends the wait.
bool esperaEscritorio(int iMs, const QString& parar)
{
    for (int feito = 0; feito < iMs; feito += 50) {
        if (QFile::exists(parar))
            return false;
        QThread::msleep(50);
    }
    return !QFile::exists(parar);
}

} // namespace

int Escritorio(const QString& raiz, const QString& modo, const QString& arquivo, const QString& parar)
{
    TArquivoEstacao saida(arquivo);
    const auto linha = [&saida](const QStringList& campos) { saida.linha(campos); };
    TMensagensEstacao msg;
    const std::unique_ptr<TDMPrincipal> pdm = AbreNoServidor(raiz, msg, saida);
    if (!pdm)
        return 1;
    TDMPrincipal& dm = *pdm;
    AoRepetir = [&linha](const QString& sOnde, const QString& sMensagem) { linha({QStringLiteral("REPETE"), sOnde, sMensagem}); };
    TNFeEstacao nfe(dm, msg, raiz);
    QRandomGenerator sorte(modo == QLatin1String("inutiliza") ? 20261220 : 20261221);

    if (modo == QLatin1String("inutiliza")) {
        // Per model: the ranges voided and the last number of the last one (at first the server
        // PC's range). A range is voided once the stations have numbered past the one before,
        // from the very number they take next.
        struct TModeloEscritorio {
            QString sModelo, sSerie;
            int iFeitas = 0;
            qint64 iUltimoFim;
        } modelos[] = {{QStringLiteral("55"), QStringLiteral("1"), 0, kInutNFeFim}, {QStringLiteral("65"), kSerieNFCe, 0, kInutNFCeFim}};
        bool bNFCe = false;
        while (esperaEscritorio(300 + int(sorte.bounded(500)), parar)) {
            bool resta = false;
            for (TModeloEscritorio& m : modelos) {
                if (m.iFeitas >= kInutilizacoesEscritorio)
                    continue;
                resta = true;
                // The settings' environment of the model, which its module takes; the module is
                // made for the model only when a range is due.
                const qint64 proximo = RepeteAposCorte(QStringLiteral("numeracao"), [&] {
                    return NumeracaoNFe::Proximo(dm.DBAUTO(), m.sModelo, m.sSerie, TInutilizacaoNFe(dm, msg, false).Ambiente(m.sModelo));
                });
                if (proximo <= m.iUltimoFim)
                    continue;
                const bool bDesteNFCe = m.sModelo == QLatin1String("65");
                if (bDesteNFCe != bNFCe) {
                    RepeteAposCorte(QStringLiteral("modulo"), [&] { bDesteNFCe ? nfe.ModoNFCe() : nfe.ModoNFe(); });
                    bNFCe = bDesteNFCe;
                }
                TInutilizacaoNFe inut(dm, msg, false);
                inut.pModulo = FrmNovoModuloNFE;
                TFaixaInutilizacaoNFe f{m.sModelo,
                                        m.sSerie,
                                        QString::number(RelogioFiscal::Hoje(dm).year() % 100),
                                        QString::number(proximo),
                                        QString::number(proximo + 1),
                                        QStringLiteral("Numeracao pulada pelo escritorio no benchmark")};
                QElapsedTimer t;
                t.start();
                // A voiding the server's restart cut short is sent again: the authority tells a
                // range it voided already, which the program records then.
                bool ok = false;
                for (int vez = 0;; ++vez) {
                    msg.ditas.clear();
                    try {
                        ok = inut.Inutiliza(f);
                    } catch (const std::exception& e) {
                        ok = false;
                        msg.ditas.append({TTipoMensagem::Erro, QStringLiteral("ERRO"), QString::fromUtf8(e.what())});
                    }
                    if (ok || vez >= kRepeticoesAposCorte || !CortadoPeloReinicio(Ditas(msg)))
                        break;
                    linha({QStringLiteral("REPETE"), QStringLiteral("inutiliza"), Ditas(msg)});
                    PausaAposCorte();
                }
                linha({QStringLiteral("INUT"), m.sModelo, f.sSerie, f.sNumIni, f.sNumFim,
                       QString::number(t.nsecsElapsed() / 1e6, 'f', 1), ok ? QStringLiteral("OK") : QStringLiteral("RECUSA"),
                       Ditas(msg)});
                ++m.iFeitas;
                m.iUltimoFim = proximo + 1;
            }
            if (!resta)
                break;
        }
        return 0;
    }

    // The cancelling PC: each authorised NF-e tried once, the oldest first.
    QSet<int> tentadas;
    for (int feitas = 0; feitas < kCancelamentosEscritorio;) {
        if (!esperaEscritorio(400 + int(sorte.bounded(800)), parar))
            break;
        // The list read again at the next turn when the server's restart cut it short.
        QSqlQuery q;
        try {
            q = Consulta(dm.DBAUTO(), QStringLiteral("SELECT A.CM_COD_DANFE, A.CM_CHA_VE_NFE FROM TAB_CAB_DANFE A "
                                                     "JOIN TAB_LOTE_DANFE B ON B.CM_COD_DANFE = A.CM_COD_DANFE WHERE A.CM_MOD_ELO = '55' "
                                                     "AND B.CM_STA_TUS = 'AT' AND A.CM_PRT_COL IS NOT NULL ORDER BY A.CM_COD_DANFE"));
        } catch (const std::exception& e) {
            linha({QStringLiteral("REPETE"), QStringLiteral("lista"), QString::fromUtf8(e.what())});
            continue;
        }
        int iCodDanfe = 0;
        QString chave;
        while (q.next())
            if (!tentadas.contains(q.value(0).toInt())) {
                iCodDanfe = q.value(0).toInt();
                chave = q.value(1).toString().trimmed();
                break;
            }
        q.finish();
        if (iCodDanfe <= 0)
            continue;
        tentadas.insert(iCodDanfe);
        ++feitas;
        msg.ditas.clear();
        QElapsedTimer t;
        t.start();
        // As the cancellation window does it: the request opened, its justification saved, then
        // sent (its question answered Yes); registered, it makes the document "CN".
        // A cancellation the server's restart cut short is opened and sent again.
        bool ok = false;
        for (int vez = 0;; ++vez) {
            msg.ditas.clear();
            try {
                TEventosNFe e(dm, msg, TTipoEventoNFe::Cancelamento);
                e.Abre(iCodDanfe);
                e.EditaTexto(QStringLiteral("Cancelamento pelo escritorio no benchmark"));
                msg.respostas = {true};
                ok = e.Salva() && e.Envia();
            } catch (const std::exception& e) {
                ok = false;
                msg.ditas.append({TTipoMensagem::Erro, QStringLiteral("ERRO"), QString::fromUtf8(e.what())});
            }
            msg.respostas.clear();
            if (ok || vez >= kRepeticoesAposCorte || !CortadoPeloReinicio(Ditas(msg)))
                break;
            linha({QStringLiteral("REPETE"), QStringLiteral("cancela"), Ditas(msg)});
            PausaAposCorte();
        }
        linha({QStringLiteral("CANCELA"), QString::number(iCodDanfe), chave, QString::number(t.nsecsElapsed() / 1e6, 'f', 1),
               ok ? QStringLiteral("OK") : QStringLiteral("RECUSA"), Ditas(msg)});
    }
    return 0;
}

} // namespace Estacoes
