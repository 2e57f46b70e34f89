// The busy authority of the several-stations benchmark: after the day, four stations, each a
// process of its own from its own installation, transmit NF-e of new orders of their own to a
// second loopback authority that serves one connection at a time and holds a share of the sends
// and receipt consults until the client gives up (quellox-autoridade-nfe --segura). Each try is
// one line of the station's file:
//   RETIDA  <danfe key> <access key> <batch status> <protocol> <ms> <what was said>
// The check then reads what the authority received and held against the database: every
// document it received ends "EV" (sent, its answer lost) or with its verdict recorded, never
// "PR" with "Faça as correções".
#include "estacoes_bench.h"

#include "../comum/Ditas.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>

#include <stdexcept>

namespace Estacoes {

namespace {

const QString kCorrecoesRetidas = QStringLiteral("Faça as correções");

// The held authority's file beside its memory ("<file>.seguradas" ...): its lines, the header
// left out.
QList<QList<QByteArray>> linhasRetidas(const QString& arquivo, int nCampos)
{
    QList<QList<QByteArray>> l;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QList<QByteArray> c = linhas[i].split('\t');
        if (c.size() >= nCampos)
            l << c;
    }
    return l;
}

} // namespace

int Retidas(const QString& raiz, int k, int n, const QString& arquivo)
{
    TArquivoEstacao saida(arquivo);
    TMensagensEstacao msg;
    // The station's own installation, on the server.
    qputenv("ZAVOR_DIR", PastaEstacao(raiz, k).toLocal8Bit());
    auto pdm = std::make_unique<TDMPrincipal>(msg);
    pdm->AtualizaDatabase();
    if (pdm->bProblemas || !pdm->DBAUTO().isOpen()) {
        saida.linha({QStringLiteral("FALHA"), msg.Textos().join(QStringLiteral(" / "))});
        return 1;
    }
    TDMPrincipal& dm = *pdm;
    dm.sLogado = QStringLiteral("SISTEMA");
    TNFeEstacao nfe(dm, msg, raiz, ArquivoAutoridadeRetida(raiz), true);
    for (int i = 0; i < n; ++i) {
        const int iCodOS = nfe.NovaOrdem();
        msg.ditas.clear();
        QElapsedTimer t;
        t.start();
        QString extra;
        try {
            nfe.Transmite(iCodOS, extra);
        } catch (const std::exception& e) {
            msg.ditas.append({TTipoMensagem::Erro, QStringLiteral("ERRO"), QString::fromUtf8(e.what())});
        }
        const int iCodDanfe = extra.section(QLatin1Char(':'), 0, 0).toInt();
        QSqlQuery q = Consulta(dm.DBAUTO(),
                               QStringLiteral("SELECT A.CM_CHA_VE_NFE, A.CM_PRT_COL, B.CM_STA_TUS FROM TAB_CAB_DANFE A "
                                              "LEFT JOIN TAB_LOTE_DANFE B ON B.CM_COD_DANFE = A.CM_COD_DANFE "
                                              "WHERE A.CM_COD_DANFE = ?"),
                               {iCodDanfe});
        const bool achou = q.next();
        saida.linha({QStringLiteral("RETIDA"), QString::number(iCodDanfe), achou ? q.value(0).toString().trimmed() : QString(),
                     achou ? q.value(2).toString().trimmed() : QString(), achou ? q.value(1).toString().trimmed() : QString(),
                     QString::number(t.elapsed()), Ditas(msg)});
    }
    return 0;
}

int ConfereRetidas(const QString& raiz, QTextStream& saida)
{
    TMensagensRoteiro msg;
    TArquivoEstacao log(raiz + QStringLiteral("/retidas-confere.txt"));
    const std::unique_ptr<TDMPrincipal> pdm = AbreNoServidor(raiz, msg, log);
    if (!pdm) {
        saida << "held replies: the server PC could not open the database" << Qt::endl;
        return 1;
    }
    int falhas = 0;
    const auto falha = [&](const QString& texto) {
        ++falhas;
        saida << "held replies: " << texto << Qt::endl;
    };
    // What the authority received (its keys and verdicts) and what it held.
    QHash<QByteArray, QByteArray> decisao;
    for (const QList<QByteArray>& c : linhasRetidas(MemoriaAutoridadeRetida(raiz), 7))
        decisao.insert(c[4], c[5]);
    QSet<QByteArray> seguradas;
    int nEnvios = 0, nConsultas = 0;
    for (const QList<QByteArray>& c : linhasRetidas(MemoriaAutoridadeRetida(raiz) + QStringLiteral(".seguradas"), 3)) {
        seguradas.insert(c[1]);
        (c[0] == "autorizacao" ? nEnvios : nConsultas) += 1;
    }
    if (decisao.isEmpty())
        falha(QStringLiteral("the busy authority received nothing"));
    // What the stations were told, by access key.
    QHash<QString, QString> ditas;
    int nTentativas = 0;
    for (int k = 1; k <= 4; ++k) {
        QFile f(ArquivoRetidas(raiz, k));
        if (!f.open(QIODevice::ReadOnly)) {
            falha(QStringLiteral("station %1 left no file").arg(k));
            continue;
        }
        for (const QByteArray& linha : f.readAll().split('\n')) {
            const QStringList c = QString::fromUtf8(linha).split(QLatin1Char('\t'));
            if (c.value(0) == QLatin1String("FALHA"))
                falha(QStringLiteral("station %1 could not start: %2").arg(k).arg(c.value(1)));
            if (c.value(0) != QLatin1String("RETIDA"))
                continue;
            ++nTentativas;
            ditas.insert(c.value(2), c.value(6));
        }
    }
    int nEV = 0, nVeredito = 0, nPR = 0, nSeguradasEV = 0, nSeguradasVeredito = 0, nSeguradasPR = 0, nCorrecoes = 0;
    for (auto it = decisao.cbegin(); it != decisao.cend(); ++it) {
        const QString chave = QString::fromLatin1(it.key());
        QSqlQuery q = Consulta(pdm->DBAUTO(),
                               QStringLiteral("SELECT A.CM_PRT_COL, B.CM_STA_TUS FROM TAB_CAB_DANFE A JOIN TAB_LOTE_DANFE B "
                                              "ON B.CM_COD_DANFE = A.CM_COD_DANFE WHERE A.CM_CHA_VE_NFE = ?"),
                               {chave});
        if (!q.next()) {
            falha(QStringLiteral("%1 received by the authority is no document of the database").arg(chave));
            continue;
        }
        const bool bProtocolo = !q.value(0).toString().trimmed().isEmpty();
        const QString sStatus = q.value(1).toString().trimmed();
        const bool bSegurada = seguradas.contains(it.key());
        const bool bCorrecoes = ditas.value(chave).contains(kCorrecoesRetidas);
        nCorrecoes += bCorrecoes;
        if (bProtocolo) {
            ++nVeredito;
            nSeguradasVeredito += bSegurada;
            // Authorised or denied: the protocol is the authority's own.
            if (it.value() != "100" && it.value() != "150" && it.value() != "110" && it.value() != "301"
                && it.value() != "302" && it.value() != "303")
                falha(QStringLiteral("%1 recorded with a protocol the authority never gave (it decided %2)")
                          .arg(chave, QString::fromLatin1(it.value())));
        } else if (sStatus == QLatin1String("EV")) {
            ++nEV;
            nSeguradasEV += bSegurada;
        } else {
            ++nPR;
            nSeguradasPR += bSegurada;
            falha(QStringLiteral("%1 received by the authority (it decided %2%3) left \"%4\"%5")
                      .arg(chave, QString::fromLatin1(it.value()), bSegurada ? QStringLiteral(", its reply held") : QString(), sStatus,
                           bCorrecoes ? QStringLiteral(" with \"Faça as correções\"") : QString()));
        }
        if (bCorrecoes && (bProtocolo || sStatus == QLatin1String("EV")))
            falha(QStringLiteral("%1 told \"Faça as correções\" though the authority has it (%2)").arg(chave, sStatus));
    }
    saida << "held replies: " << nTentativas << " NF-e sent by 4 stations to a busy authority (one connection at a time), which "
          << "received " << decisao.size() << " and held " << nEnvios << " sends and " << nConsultas << " receipt consults ("
          << seguradas.size() << " documents); of those held " << nSeguradasEV << " ended \"EV\", " << nSeguradasVeredito
          << " with the authority's verdict, " << nSeguradasPR << " \"PR\"; of all received " << nEV << " \"EV\", " << nVeredito
          << " with the verdict, " << nPR << " \"PR\" (" << nCorrecoes << " told \"Faça as correções\")"
          << (falhas ? " FAILED" : "") << Qt::endl;
    return falhas;
}

} // namespace Estacoes
