// The manager's PC closing the stations' cash days while they receive: from the server PC's
// installation, until the stop file appears, the open day of each register of stations 1-4 in
// turn is closed through the closing window's logic (the counts typed as the register should hold
// them, no float, its questions answered Yes, its receipt's No) and, a moment later, the register
// it closed is opened again through the cash opening, as the day's cashier closing and the next one opening.
// A closing refused because a conclusion moved the register meanwhile is tried again at the next
// turn. Each closing and opening is one line of the closer's file:
//   FECHA <station> <day> <ms> OK|RECUSA <messages>
//   ABRE  <station> <ms> OK|RECUSA <messages>
#include "estacoes_bench.h"

#include "../comum/Ditas.h"

#include "cash/AbreCaixa.h"
#include "cash/FechaCaixa.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <stdexcept>

namespace Estacoes {

std::unique_ptr<TDMPrincipal> AbreNoServidor(const QString& raiz, TMensagensRoteiro& msg, TArquivoEstacao& saida)
{
    qputenv("ZAVOR_DIR", PastaServidor(raiz).toLocal8Bit());
    auto dm = std::make_unique<TDMPrincipal>(msg);
    dm->AtualizaDatabase();
    if (dm->bProblemas || !dm->DBAUTO().isOpen()) {
        saida.linha({QStringLiteral("FALHA"), msg.Textos().join(QStringLiteral(" / "))});
        return nullptr;
    }
    dm->sLogado = QStringLiteral("SISTEMA");
    return dm;
}

int Fechador(const QString& raiz, const QString& arquivo, const QString& parar)
{
    TArquivoEstacao saida(arquivo);
    const auto linha = [&saida](const QStringList& campos) { saida.linha(campos); };
    TMensagensRoteiro msg;
    const std::unique_ptr<TDMPrincipal> pdm = AbreNoServidor(raiz, msg, saida);
    if (!pdm)
        return 1;
    TDMPrincipal& dm = *pdm;
    TAbreCaixa abertura(dm);
    QRandomGenerator sorte(20261218);
    const auto parou = [&parar] { return QFile::exists(parar); };
    AoRepetir = [&linha](const QString& sOnde, const QString& sMensagem) { linha({QStringLiteral("REPETE"), sOnde, sMensagem}); };
    const auto diaAberto = [&dm](int iCodCxa) {
        return RepeteAposCorte(QStringLiteral("dia"), [&] {
            return Sql::Primeiro(dm.DBAUTO(),
                                 QStringLiteral("SELECT FIRST 1 CM_COD_DIA_CXA FROM TAB_DIA_CXA WHERE CM_COD_CXA = ? "
                                                "AND CM_STA_TUS = 'ABERTO' ORDER BY CM_COD_DIA_CXA DESC"),
                                 {iCodCxa})
                .toInt();
        });
    };
    // A register this PC closed stays its to open again: one whose opening the server's restart
    // cut short is opened at the next turn.
    QSet<int> fechadas;
    for (int volta = 0; !parou(); ++volta) {
        const int k = 1 + volta % kEstacoes;
        const QString descricao = DescricaoCaixa(k);
        const int iCodCxa = RepeteAposCorte(QStringLiteral("caixa"), [&] { return abertura.CodigoDe(descricao); });
        // The stations work a while on their day before it closes.
        QThread::msleep(1500 / kEstacoes + sorte.bounded(300));
        if (iCodCxa <= 0 || parou())
            continue;
        const int iDia = diaAberto(iCodCxa);
        // A register without an open day is its station's to open (at its start).
        if (iDia <= 0 && !fechadas.contains(iCodCxa))
            continue;
        if (iDia > 0) {
            TFechaCaixa f(dm);
            f.iCodCxa = iCodCxa;
            f.iCodDiaCxa = iDia;
            msg.ditas.clear();
            QElapsedTimer t;
            t.start();
            bool ok = false;
            try {
                if (f.Carrega()) {
                    TContagemFechamento c;
                    for (int i = FechDinheiro; i <= FechCarteira; ++i)
                        c.sContagem[i] = TFechaCaixa::ValorSimples(f.Esperado(i));
                    msg.respostas = {true};
                    ok = f.FechaCaixa(c, QStringLiteral("BENCH"));
                }
            } catch (const std::exception& e) {
                ok = false;
                msg.ditas.append({TTipoMensagem::Erro, QStringLiteral("ERRO"), QString::fromUtf8(e.what())});
            }
            msg.respostas.clear();
            const QString ditas = Ditas(msg);
            // Cut short by the server's restart: closed when its day is closed now (the commit
            // went, its reply did not), else tried again at the next turn, as a refusal is.
            const bool cortado = !ok && CortadoPeloReinicio(ditas);
            if (cortado) {
                linha({QStringLiteral("REPETE"), QStringLiteral("fecha"), ditas});
                PausaAposCorte();
                ok = diaAberto(iCodCxa) != iDia;
            }
            if (!cortado || ok)
                linha({QStringLiteral("FECHA"), QString::number(k), QString::number(iDia), QString::number(t.nsecsElapsed() / 1e6, 'f', 1),
                       ok ? QStringLiteral("OK") : QStringLiteral("RECUSA"), cortado ? QString() : ditas});
            if (!ok)
                continue;
            fechadas.insert(iCodCxa);
            // The register stays closed for a moment, as between two cashiers.
            QThread::msleep(50 + sorte.bounded(250));
        }
        msg.ditas.clear();
        QElapsedTimer t;
        t.start();
        bool bRestringir = false;
        bool ok = false;
        QString ditas;
        // An opening the server's restart cut short is done again, unless its day is open now.
        for (int vez = 0;; ++vez) {
            msg.ditas.clear();
            try {
                ok = abertura.AbrirCaixa(descricao, bRestringir);
                ditas = Ditas(msg);
            } catch (const std::exception& e) {
                ok = false;
                ditas = QString::fromUtf8(e.what());
            }
            if (ok || vez >= kRepeticoesAposCorte || !CortadoPeloReinicio(ditas))
                break;
            linha({QStringLiteral("REPETE"), QStringLiteral("abre"), ditas});
            PausaAposCorte();
            if (diaAberto(iCodCxa) > 0) {
                ok = true;
                ditas.clear();
                break;
            }
        }
        if (ok)
            fechadas.remove(iCodCxa);
        linha({QStringLiteral("ABRE"), QString::number(k), QString::number(t.nsecsElapsed() / 1e6, 'f', 1),
               ok ? QStringLiteral("OK") : QStringLiteral("RECUSA"), ditas});
    }
    return 0;
}

} // namespace Estacoes
