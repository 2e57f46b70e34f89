// After the stations: their files gathered and the database checked against them, with the
// summary table, the distinct messages of the refused saves, and the speed of the saves.
#include "estacoes_bench.h"

#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"
#include "posting/Querys1.h"
#include "receivables/CtrRecebimentos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QDateTime>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Estacoes {

TRodada LeRodada(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("could not read " + caminho).toStdString());
    TRodada r;
    r.sArquivo = QFileInfo(caminho).fileName();
    const QList<QByteArray> linhas = f.readAll().split('\n');
    for (const QByteArray& bruta : linhas) {
        const QStringList c = QString::fromUtf8(bruta).split(QLatin1Char('\t'));
        const QString t = c.value(0);
        if (t == QLatin1String("ESTACAO")) {
            r.k = c.value(1).toInt();
            r.r = c.value(2).toInt();
        } else if (t == QLatin1String("FALHA")) {
            r.falhas << c.value(1);
        } else if (t == QLatin1String("ABERTURA")) {
            r.bAbriu = true;
            r.dAbertura = c.value(1).toDouble();
        } else if (t == QLatin1String("INICIO")) {
            r.iInicio = c.value(1).toLongLong();
        } else if (t == QLatin1String("FIM")) {
            r.bFim = true;
            r.iFim = c.value(1).toLongLong();
        } else if (t == QLatin1String("REPETE")) {
            r.repetidas << c.value(1);
        } else if (t == QLatin1String("ESPERA")) {
            ++r.iEsperas;
        } else if (t == QLatin1String("TENTA")) {
            r.sTipoNoAr = c.value(1);
            r.sIdNoAr = c.value(2);
        } else if (t == QLatin1String("SALVA")) {
            r.salvas.append({c.value(1), c.value(2).toDouble(), c.value(3), c.value(4), c.value(5), c.value(6)});
            r.sTipoNoAr.clear();
            r.sIdNoAr.clear();
        }
    }
    return r;
}

namespace {

// The first few of a check's faults, or what to say where there are none.
QString Primeiros(const QStringList& l, const QString& senao = {})
{
    return l.isEmpty() ? senao : l.mid(0, 3).join(QStringLiteral("; "));
}

// The stations racing for the same rows (quotes, walk-in budgets, portfolios, cheques), as their
// files tell it: each row's winners and what they wrote of it, the row a killed run was cut short
// on, the losers refused as they should be and the others.
struct TCorrida {
    QHash<int, int> vencedores;
    QHash<int, QString> contado;
    QSet<int> noAr;
    int perdidas = 0, outras = 0, rodadasIncompletas = 0;
    QStringList errosOutras;

    // One winner, or none where a killed run was cut short taking the row.
    bool UmVencedor(int id) const
    {
        const int v = vencedores.value(id);
        return v == 1 || (v == 0 && noAr.contains(id));
    }
    QString ErroVencedor(const QString& quem, int id) const
    {
        return QStringLiteral("%1: %2 winners%3").arg(quem).arg(vencedores.value(id)).arg(noAr.contains(id) ? QStringLiteral(" (one cut short)") : QString());
    }
};

// Every run's saves of one kind; a loss counts as lost to another station only where
// perdeuComoDeve says it was refused as it should be. Every run that ended must have tried all
// of the total rows.
template <class F>
TCorrida LeCorrida(const QList<TRodada>& rodadas, const QString& tipo, int total, const QString& nome, F perdeuComoDeve)
{
    TCorrida c;
    for (const TRodada& r : rodadas) {
        int tentadas = 0;
        for (const TSalva& s : r.salvas) {
            if (s.sTipo != tipo)
                continue;
            ++tentadas;
            const int id = s.sId.toInt();
            if (s.sResultado == QLatin1String("OK")) {
                c.vencedores[id] += 1;
                c.contado.insert(id, s.sExtra);
            } else if (s.sResultado == QLatin1String("PERDEU") && perdeuComoDeve(s)) {
                ++c.perdidas;
            } else {
                ++c.outras;
                if (c.errosOutras.size() < 3)
                    c.errosOutras << QStringLiteral("%1 %2 at station %3: %4 %5").arg(nome, s.sId).arg(r.k).arg(s.sResultado, s.sMensagens);
            }
        }
        if (r.sTipoNoAr == tipo)
            c.noAr.insert(r.sIdNoAr.toInt());
        if (r.bFim && tentadas != total)
            ++c.rodadasIncompletas;
    }
    return c;
}


// What the files say one row (a customer by name, a vehicle or a numbered order by plate) must
// be: at least and at most this many rows.
struct TEsperado {
    int iMin = 0, iMax = 0;
    QString sExtra; // an order's "key:number"
};

qint64 centavos(const QVariant& v)
{
    return std::llround(v.toDouble() * 100);
}

// A message with its long numbers (transaction numbers, keys) as "#", so one message given with
// other numbers counts as the same. A server's address stays as it was written ("127.0.0.1",
// not "#.0.0.1"): it says which server was not reached.
// What a save was told without the questions its user answered on the way: an NF-e's or
// NFC-e's half a dozen questions come first and filled the line, so that the notice that refused
// it was cut off the report. Unchanged when it holds nothing else.
QString semPerguntas(const QString& texto)
{
    QStringList resto;
    for (const QString& parte : texto.split(QStringLiteral(" / ")))
        if (!parte.startsWith(QLatin1String("Pergunta: ")))
            resto << parte;
    return resto.isEmpty() ? texto : resto.join(QStringLiteral(" / "));
}

QString semNumeros(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral("\\b\\d{1,3}(?:\\.\\d{1,3}){3}\\b|\\b\\d{3,}\\b"));
    QString r;
    qsizetype de = 0;
    for (QRegularExpressionMatchIterator it = numero.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += texto.mid(de, m.capturedStart() - de);
        r += m.captured().contains(QLatin1Char('.')) ? m.captured() : QStringLiteral("#");
        de = m.capturedEnd();
    }
    return r + texto.mid(de);
}

double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class TConferencia {
public:
    TConferencia(const QString& raiz, const QString& servidor, int n) : m_raiz(raiz), m_servidor(servidor), m_n(n), m_saida(stdout) {}

    int Roda()
    {
        for (const TOrcamentoSalvo& o : LeOrcamentos(m_raiz))
            m_orcamentos.insert(o.iCod, o);
        for (const TAvulsoSalvo& a : LeAvulsos(m_raiz))
            m_avulsos.insert(a.iCod, a);
        m_carteiras = LeCarteiras(m_raiz);
        for (const TCarteiraSalva& c : m_carteiras)
            for (int v : c.vendas)
                m_vendasCarteira.insert(v);
        for (const TChequeSalvo& c : LeCheques(m_raiz)) {
            m_cheques.insert(c.iCod, c);
            m_faturasCheques.insert(c.iFatura);
        }
        for (const TEntradaFornecSalva& e : LeEntradasFornec(m_raiz))
            m_entradasFornec.insert(e.iCod, e);
        leArquivos();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("confere"));
            db.setDatabaseName(m_servidor + QLatin1Char(':') + CaminhoBanco(m_raiz));
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setPassword(Senha());
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (!db.open()) {
                m_saida << "could not open the database: " << db.lastError().text() << Qt::endl;
                return 1;
            }
            m_db = db;
            confereBanco();
            if (ConfereNFe(db, m_raiz, m_saida) > 0)
                m_falhou = true;
            if (ConfereNFSe(db, m_raiz, m_saida) > 0)
                m_falhou = true;
            if (ConfereNFSeFamilias(db, m_raiz, m_saida) > 0)
                m_falhou = true;
            for (const QString& l : ConfereImportacao(db, m_raiz)) {
                m_linhas << l;
                if (l.endsWith(QLatin1String("FAILED")))
                    m_falhou = true;
            }
            // The server PC's stock recalculations, and every product's counters against its rows.
            for (const QString& l : ConfereRecalculo(db, m_raiz)) {
                m_linhas << l;
                if (l.endsWith(QLatin1String("FAILED")))
                    m_falhou = true;
            }
            m_db = QSqlDatabase();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("confere"));
        confereGfix();
        for (const QString& l : ConfereBackups(m_raiz, m_servidor)) {
            m_linhas << l;
            if (l.endsWith(QLatin1String("FAILED")))
                m_falhou = true;
        }
        confereReinicio();
        imprime();
        return m_falhou ? 1 : 0;
    }

private:
    QSqlQuery consulta(const QString& sql, const QVariantList& valores = {}) { return Consulta(m_db, sql, valores); }

    // A row of the summary: what was expected, what was found, and whether it passed.
    void linha(const QString& verificacao, const QString& esperado, const QString& achado, bool ok, const QString& nota = {})
    {
        m_linhas << QStringLiteral("%1 %2 %3 %4%5")
                        .arg(verificacao, -58)
                        .arg(esperado, 14)
                        .arg(achado, 14)
                        .arg(ok ? QStringLiteral("  ok") : QStringLiteral("  FAILED"))
                        .arg(nota.isEmpty() ? QString() : QStringLiteral("  ") + nota);
        if (!ok)
            m_falhou = true;
    }

    void leArquivos()
    {
        const QDir d(PastaResultados(m_raiz));
        for (const QString& nome : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
            m_rodadas.append(LeRodada(d.filePath(nome)));
        // What each save's result says about the rows it wrote.
        for (const TRodada& r : m_rodadas) {
            for (const TSalva& s : r.salvas) {
                if (s.sResultado == QLatin1String("OK"))
                    m_ok[s.sTipo].insert(s.sId);
                if (s.sTipo == QLatin1String("os-salva") && s.sResultado == QLatin1String("OK"))
                    m_numeradas.insert(s.sId, s.sExtra);
                if (s.sTipo == QLatin1String("cliente") && s.sResultado == QLatin1String("DUPLICADO")
                    && s.sId.startsWith(QStringLiteral("CLIENTE COMUM ")))
                    m_dupOk.insert(s.sId);
                else if (s.sResultado == QLatin1String("DIAFECHADO"))
                    m_recusasDia[s.sTipo] += 1;
                else if (s.sResultado == QLatin1String("PERDEU"))
                    continue;
                else if (s.sResultado != QLatin1String("OK"))
                    m_recusadas.append(s);
                m_tentados[s.sTipo].insert(s.sId);
            }
            if (!r.sTipoNoAr.isEmpty()) {
                m_noAr[r.sTipoNoAr].insert(r.sIdNoAr);
                m_tentados[r.sTipoNoAr].insert(r.sIdNoAr);
            }
        }
        for (const TRodada& r : m_rodadas)
            for (const TSalva& s : r.salvas)
                if (s.sTipo == QLatin1String("conclui") && s.sResultado == QLatin1String("OK"))
                    m_concluidas.insert(s.sId, s.sExtra);
        // The movements a conclusion leaves, by the order's mix: all of them for a conclusion that
        // told OK, all or none for one a kill cut short.
        const auto movimentos = [this](const QString& placa, QHash<QString, QSet<QString>>& destino) {
            TMistura mistura;
            if (!MisturaDoId(placa, mistura))
                return;
            for (const QString& tipo : MovimentosDa(mistura)) {
                destino[QStringLiteral("movimento")].insert(placa + QLatin1Char(':') + tipo);
                m_tentados[QStringLiteral("movimento")].insert(placa + QLatin1Char(':') + tipo);
            }
        };
        for (const QString& placa : m_ok.value(QStringLiteral("conclui")))
            movimentos(placa, m_ok);
        for (const QString& placa : m_noAr.value(QStringLiteral("conclui")))
            movimentos(placa, m_noAr);

        // The counter sales: their keys, numbers, and the status each one's steps leave it in
        // (and the one its step cut short by a kill would have left).
        static const QHash<QString, QString> statusDoPasso = {{QStringLiteral("venda-salva"), QStringLiteral("EM ABERTO")},
                                                              {QStringLiteral("caixa"), QStringLiteral("CAIXA")},
                                                              {QStringLiteral("fatura"), QStringLiteral("FATURADA")},
                                                              {QStringLiteral("conclui"), QStringLiteral("QUITADA")},
                                                              {QStringLiteral("venda-cancela"), QStringLiteral("CANCELADA")}};
        for (const TRodada& r : m_rodadas) {
            for (const TSalva& s : r.salvas) {
                if (IndiceDaVenda(s.sId) < 0 || s.sResultado != QLatin1String("OK"))
                    continue;
                if (s.sTipo == QLatin1String("venda-novo"))
                    m_vendaDaChave.insert(s.sExtra.toInt(), s.sId);
                if (s.sTipo == QLatin1String("venda-salva"))
                    m_vendasNumeradas.insert(s.sId, s.sExtra);
                if (statusDoPasso.contains(s.sTipo))
                    m_statusVenda.insert(s.sId, statusDoPasso.value(s.sTipo));
            }
            if (IndiceDaVenda(r.sIdNoAr) >= 0 && statusDoPasso.contains(r.sTipoNoAr))
                m_statusVendaNoAr.insert(r.sIdNoAr, statusDoPasso.value(r.sTipoNoAr));
        }
    }

    // A sale's id by its key (from the file of the station that made it); "?<key>" for a sale
    // no file made.
    QString idDaVenda(int iCodVnd) const
    {
        return m_vendaDaChave.value(iCodVnd, QStringLiteral("?%1").arg(iCodVnd));
    }

    // Rows found against rows expected, by name or plate: the summary row, and the first few
    // names that do not match.
    void confronta(const QString& verificacao, const QString& tipo, const QHash<QString, int>& achados, const QString& nota = {})
    {
        int min = 0, max = 0, total = 0;
        QStringList erradas;
        QSet<QString> ids = m_tentados.value(tipo);
        for (auto it = achados.cbegin(); it != achados.cend(); ++it)
            ids.insert(it.key());
        for (const QString& id : ids) {
            const bool ok = m_ok.value(tipo).contains(id) || (tipo == QLatin1String("cliente") && m_dupOk.contains(id));
            const int lo = ok ? 1 : 0;
            const int hi = ok || m_noAr.value(tipo).contains(id) ? 1 : 0;
            const int n = achados.value(id);
            min += lo;
            max += hi;
            total += n;
            if (n < lo || n > hi)
                erradas << QStringLiteral("%1: %2 rows").arg(id).arg(n);
        }
        erradas.sort();
        const QString esperado = max > min ? QStringLiteral("%1..%2").arg(min).arg(max) : QString::number(min);
        QString nt = nota;
        if (!erradas.isEmpty())
            nt = QStringLiteral("%1 wrong, e.g. %2").arg(erradas.size()).arg(erradas.mid(0, 3).join(QStringLiteral("; ")));
        linha(verificacao, esperado, QString::number(total), erradas.isEmpty(), nt);
    }

    void confereBanco()
    {
        // ---- the stations ran --------------------------------------------------------------
        int falhas = 0, semFim = 0;
        for (const TRodada& r : m_rodadas) {
            falhas += r.falhas.size();
            for (const QString& f : r.falhas)
                m_mensagens[QStringLiteral("[start of station %1] ").arg(r.k) + semNumeros(f)] += 1;
            if (r.k != kEstacaoMorta && !r.bFim)
                ++semFim;
        }
        int rodadas5 = 0;
        bool final5 = false;
        for (const TRodada& r : m_rodadas) {
            if (r.k == kEstacaoMorta) {
                ++rodadas5;
                final5 = r.bFim;
            }
        }
        linha(QStringLiteral("station runs that failed to start or went wrong"), QStringLiteral("0"), QString::number(falhas),
              falhas == 0);
        linha(QStringLiteral("stations 1-4 that saved to the end"), QString::number(kEstacoes),
              QString::number(kEstacoes - semFim), semFim == 0);
        linha(QStringLiteral("station 5: runs (killed ones, then the normal one)"), QStringLiteral(">= 2"),
              QString::number(rodadas5), rodadas5 >= 2 && final5, final5 ? QString() : QStringLiteral("its last run did not end normally"));

        // ---- rows ----------------------------------------------------------------------------
        QHash<QString, int> clientes;
        QHash<QString, int> repetidos;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_RAZ_SOC STARTING WITH 'CLIENTE '"));
            while (q.next()) {
                clientes[q.value(0).toString()] += 1;
                repetidos[q.value(0).toString() + QLatin1Char('|') + q.value(1).toString()] += 1;
            }
        }
        confronta(QStringLiteral("customers (one row per name; common names once)"), QStringLiteral("cliente"), clientes);
        int dupClientes = 0;
        for (int n : repetidos)
            dupClientes += n > 1 ? n - 1 : 0;
        linha(QStringLiteral("duplicate customers stored (same name and CPF)"), QStringLiteral("0"), QString::number(dupClientes),
              dupClientes == 0);
        linha(QStringLiteral("  refused by the duplicate rule (expected, not an error)"), QStringLiteral("-"),
              QString::number(m_dupOk.isEmpty() ? 0 : contaDuplicados()), true);

        QHash<QString, int> veiculos;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_PLC_VEC FROM TAB_CTR_CLI_VEC WHERE CM_PLC_VEC STARTING WITH 'E'"));
            while (q.next())
                veiculos[q.value(0).toString()] += 1;
        }
        confronta(QStringLiteral("vehicles (one row per plate)"), QStringLiteral("veiculo"), veiculos);

        // Numbered orders, their lines and payment rows (the walk-in budgets turned into orders
        // have their own checks).
        struct TOrdem {
            int iCod = 0;
            qint64 iNum = 0;
            QString sPlaca;
            qint64 iTotal = 0;
        };
        QList<TOrdem> ordens;
        QHash<QString, int> porPlaca;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_COD_OS, CM_NUM_OS, CM_PLC_VEC, CM_VAL_TOT FROM TAB_CAD_OS "
                                                  "WHERE CM_TIP = 'OS' AND CM_NUM_OS IS NOT NULL AND COALESCE(CM_TIP_ORC, '') <> 'AVU' "
                                                  "ORDER BY CM_COD_OS"));
            while (q.next()) {
                ordens.append({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toString(), centavos(q.value(3))});
                porPlaca[q.value(2).toString()] += 1;
            }
        }
        confronta(QStringLiteral("numbered service orders (one per plate)"), QStringLiteral("os-salva"), porPlaca);
        int trocadas = 0;
        for (const TOrdem& o : ordens) {
            const QString extra = m_numeradas.value(o.sPlaca);
            if (!extra.isEmpty() && extra != QStringLiteral("%1:%2").arg(o.iCod).arg(o.iNum))
                ++trocadas;
        }
        linha(QStringLiteral("  orders stored under the key and number their save told"), QString::number(m_numeradas.size()),
              QString::number(m_numeradas.size() - trocadas), trocadas == 0);

        QHash<int, int> linhasPorOs;
        QHash<int, qint64> totalLinhas;
        QHash<int, int> semNumero;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT P.CM_COD_OS, P.CM_NUM_OS, O.CM_NUM_OS, P.CM_VAL_TOT FROM TAB_PEC_OS P "
                                                  "JOIN TAB_CAD_OS O ON O.CM_COD_OS = P.CM_COD_OS "
                                                  "WHERE O.CM_TIP = 'OS' AND O.CM_NUM_OS IS NOT NULL AND COALESCE(O.CM_TIP_ORC, '') <> 'AVU'"));
            while (q.next()) {
                const int cod = q.value(0).toInt();
                linhasPorOs[cod] += 1;
                totalLinhas[cod] += centavos(q.value(3));
                if (q.value(1).isNull() || q.value(1).toLongLong() != q.value(2).toLongLong())
                    semNumero[cod] += 1;
            }
        }
        int linhasTotal = 0, osErradas = 0;
        for (const TOrdem& o : ordens) {
            linhasTotal += linhasPorOs.value(o.iCod);
            if (linhasPorOs.value(o.iCod) != 2 || semNumero.value(o.iCod) > 0)
                ++osErradas;
        }
        linha(QStringLiteral("product lines of the numbered orders (two each, numbered)"), QString::number(2 * ordens.size()),
              QString::number(linhasTotal), osErradas == 0,
              osErradas ? QStringLiteral("%1 orders without their two numbered lines").arg(osErradas) : QString());

        QHash<int, QList<qint64>> pagamentos;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_COD_OS, CM_VAL_TOT FROM TAB_CTR_PGT"));
            while (q.next())
                pagamentos[q.value(0).toInt()].append(centavos(q.value(1)));
        }
        int pgtOk = 0, totaisOk = 0;
        for (const TOrdem& o : ordens) {
            const QList<qint64> p = pagamentos.value(o.iCod);
            if (p.size() == 1 && p.first() == o.iTotal)
                ++pgtOk;
            if (o.iTotal == totalLinhas.value(o.iCod))
                ++totaisOk;
        }
        linha(QStringLiteral("one payment-control row per numbered order = its total"), QString::number(ordens.size()),
              QString::number(pgtOk), pgtOk == ordens.size(), QStringLiteral("in cents"));
        linha(QStringLiteral("  order totals = their lines"), QString::number(ordens.size()), QString::number(totaisOk),
              totaisOk == ordens.size(), QStringLiteral("in cents"));

        // Each number held twice is told with its rows (key, origin, plate, lines), so that a
        // failure names the road that wrote the second one.
        int numerosRepetidos = 0;
        QStringList numerosDuplos;
        {
            QSqlQuery q = consulta(QStringLiteral(
                "SELECT O.CM_NUM_OS, O.CM_COD_OS, COALESCE(O.CM_TIP_ORC, ''), COALESCE(O.CM_PLC_VEC, ''), "
                "(SELECT COUNT(*) FROM TAB_PEC_OS P WHERE P.CM_COD_OS = O.CM_COD_OS) FROM TAB_CAD_OS O "
                "WHERE O.CM_TIP = 'OS' AND O.CM_NUM_OS IN (SELECT CM_NUM_OS FROM TAB_CAD_OS WHERE CM_TIP = 'OS' "
                "AND CM_NUM_OS IS NOT NULL GROUP BY CM_NUM_OS HAVING COUNT(*) > 1) ORDER BY O.CM_NUM_OS, O.CM_COD_OS"));
            qint64 anterior = -1;
            while (q.next()) {
                const qint64 numero = q.value(0).toLongLong();
                const QString linhaOs = QStringLiteral("key %1%2, plate '%3', %4 lines")
                                            .arg(q.value(1).toInt())
                                            .arg(q.value(2).toString().isEmpty() ? QString() : QLatin1Char(' ') + q.value(2).toString())
                                            .arg(q.value(3).toString())
                                            .arg(q.value(4).toInt());
                if (numero == anterior) {
                    ++numerosRepetidos;
                    numerosDuplos.last() += QStringLiteral(" and ") + linhaOs;
                } else {
                    numerosDuplos << QStringLiteral("number %1: ").arg(numero) + linhaOs;
                }
                anterior = numero;
            }
        }
        linha(QStringLiteral("duplicate order numbers"), QStringLiteral("0"), QString::number(numerosRepetidos), numerosRepetidos == 0,
              Primeiros(numerosDuplos));
        int chaves = 0;
        for (const TSalva& s : m_recusadas)
            if (s.sMensagens.contains(QLatin1String("PRIMARY or UNIQUE KEY")) || s.sMensagens.contains(QLatin1String("-803"))
                || s.sMensagens.contains(QLatin1String("duplicate value")))
                ++chaves;
        linha(QStringLiteral("saves refused on a duplicate key"), QStringLiteral("0"), QString::number(chaves), chaves == 0);

        // ---- stock -------------------------------------------------------------------------
        // The five counters the lines' triggers keep, against the lines stored: an order's line
        // and a sale's taken out ("VD", "MA") leave on hand and available and count as out, an
        // open sale's ("RS") is reserved and not available; entries stay at the start.
        QStringList codigos{kCodigoComum, kCodigoOrcamento};
        for (int k = 1; k <= kEstacaoMorta; ++k)
            codigos << CodigoProprio(k);
        int produtos = 0, estoqueOk = 0, produtosRepetidos = 0;
        QStringList erros;
        QString notaComum;
        for (const QString& codigo : codigos) {
            QSqlQuery q = consulta(QStringLiteral(
                "SELECT P.CM_COD_EST, P.CM_ENT_EST, P.CM_SAI_EST, P.CM_QTD_EST, P.CM_QTD_RSV, P.CM_QTD_DSP, "
                "(SELECT COALESCE(SUM(L.CM_QTD_POS), 0) FROM TAB_PEC_OS L WHERE L.CM_COD_EST = P.CM_COD_EST AND L.CM_TIP = 'OS'), "
                "(SELECT COALESCE(SUM(I.CM_QTD_ITE), 0) FROM TAB_ITE_VND I WHERE I.CM_COD_EST = P.CM_COD_EST AND I.CM_TIP IN ('VD', 'MA')), "
                "(SELECT COALESCE(SUM(I.CM_QTD_ITE), 0) FROM TAB_ITE_VND I WHERE I.CM_COD_EST = P.CM_COD_EST AND I.CM_TIP = 'RS') "
                "FROM TAB_CAD_PROD P WHERE P.CM_COD_AUT = ?"),
                {codigo});
            int n = 0;
            while (q.next()) {
                ++n;
                ++produtos;
                const qint64 inicio = centavos(codigo == kCodigoComum       ? kEstoqueComum
                                               : codigo == kCodigoOrcamento ? kEstoqueOrcamento
                                                                            : kEstoquePropria);
                const qint64 os = centavos(q.value(6)), vd = centavos(q.value(7)), rs = centavos(q.value(8));
                const char* nomes[] = {"CM_ENT_EST", "CM_SAI_EST", "CM_QTD_EST", "CM_QTD_RSV", "CM_QTD_DSP"};
                const qint64 esperados[] = {inicio, os + vd, inicio - os - vd, rs, inicio - os - vd - rs};
                QStringList errados;
                for (int c = 0; c < 5; ++c)
                    if (centavos(q.value(1 + c)) != esperados[c])
                        errados << QStringLiteral("%1 %2, not %3").arg(QLatin1String(nomes[c])).arg(q.value(1 + c).toDouble()).arg(esperados[c] / 100.0);
                if (errados.isEmpty())
                    ++estoqueOk;
                else
                    erros << codigo + QStringLiteral(": ") + errados.join(QStringLiteral(", "));
                if (codigo == kCodigoComum)
                    notaComum = QStringLiteral("common: orders %1, sales out %2, reserved %3").arg(os / 100.0).arg(vd / 100.0).arg(rs / 100.0);
            }
            produtosRepetidos += n > 1 ? n - 1 : 0;
        }
        linha(QStringLiteral("stock counters of every product = start -/+ its lines"), QString::number(produtos),
              QString::number(estoqueOk), estoqueOk == produtos && produtos > 0,
              erros.isEmpty() ? notaComum : erros.mid(0, 3).join(QStringLiteral("; ")));
        linha(QStringLiteral("  products made twice"), QStringLiteral("0"), QString::number(produtosRepetidos), produtosRepetidos == 0);

        // ---- drafts ------------------------------------------------------------------------
        int rascunhos = 0, comEstoque = 0;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT O.CM_COD_OS, (SELECT COUNT(*) FROM TAB_PEC_OS P WHERE P.CM_COD_OS = O.CM_COD_OS "
                                                  "AND P.CM_TIP = 'OS' AND P.CM_COD_EST > 0 AND P.CM_QTD_POS <> 0) "
                                                  "FROM TAB_CAD_OS O WHERE O.CM_TIP = 'OS' AND O.CM_NUM_OS IS NULL"));
            while (q.next()) {
                ++rascunhos;
                if (q.value(1).toInt() > 0)
                    ++comEstoque;
            }
        }
        linha(QStringLiteral("drafts (orders without a number) holding stock"), QStringLiteral("0"), QString::number(comEstoque),
              comEstoque == 0, QStringLiteral("%1 drafts in all").arg(rascunhos));

        confereVendas();
        confereOrcamentos();
        confereAvulsos();
        confereCarteiras();
        confereCheques();
        confereEntradasFornec();
        confereProfissionais();
        conferePagamentos();
        confereFluxos();
        confereBoletos();
        confereRemessasRetornos();
        confereImportacoes();
        confereCaixa();
        confereNFCe();
        confereAutorizadas();
        confereSAT();
        confereLivros();

        // ---- refused saves -----------------------------------------------------------------
        for (const TSalva& s : m_recusadas)
            m_mensagens[QStringLiteral("[%1] ").arg(s.sTipo) + semNumeros(semPerguntas(s.sMensagens))] += 1;
        linha(QStringLiteral("refused saves"), QStringLiteral("0"), QString::number(m_recusadas.size()), m_recusadas.isEmpty());
    }

    // ---- counter sales -------------------------------------------------------------------------
    // The sales against the files: one numbered sale per id that "Salvar" told, under the key
    // and number it told, no number twice, each with its status by the steps the files say and
    // its one line of the common product of the kind that status gives; and no sale in progress
    // left (a killed run's goes at the next start of its station).
    void confereVendas()
    {
        QHash<QString, int> numeradas;
        int trocadas = 0, emAndamento = 0, andamentoComLinhas = 0, andamentoComEstoque = 0;
        int comStatus = 0, linhasOk = 0, total = 0;
        QStringList errosStatus, errosLinhas;
        static const QHash<QString, QString> tipoDoStatus = {
            {QStringLiteral("EM ABERTO"), QStringLiteral("RS")}, {QStringLiteral("CAIXA"), QStringLiteral("VD")},
            {QStringLiteral("FATURADA"), QStringLiteral("VD")},  {QStringLiteral("QUITADA"), QStringLiteral("VD")},
            {QStringLiteral("CANCELADA"), QStringLiteral("OC")}};
        QSqlQuery q = consulta(QStringLiteral(
            "SELECT V.CM_COD_VND, V.CM_NUM_ORC, V.CM_STA_TUS, V.CM_VAL_TOT, "
            "(SELECT COUNT(*) FROM TAB_ITE_VND I WHERE I.CM_COD_VND = V.CM_COD_VND), "
            "(SELECT COUNT(*) FROM TAB_ITE_VND I WHERE I.CM_COD_VND = V.CM_COD_VND AND I.CM_TIP IN ('RS', 'VD', 'MA')), "
            "(SELECT FIRST 1 I.CM_TIP FROM TAB_ITE_VND I WHERE I.CM_COD_VND = V.CM_COD_VND), "
            "(SELECT FIRST 1 I.CM_QTD_ITE FROM TAB_ITE_VND I WHERE I.CM_COD_VND = V.CM_COD_VND), "
            "(SELECT FIRST 1 P.CM_COD_AUT FROM TAB_ITE_VND I JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
            "WHERE I.CM_COD_VND = V.CM_COD_VND) "
            "FROM TAB_VND_BAL V WHERE V.CM_TIPO = 'VENDA' ORDER BY V.CM_COD_VND"));
        while (q.next()) {
            const int iCod = q.value(0).toInt();
            if (m_orcamentos.contains(iCod) || m_vendasCarteira.contains(iCod))
                continue; // a converted quote, a portfolio's sale: their own checks
            const QString id = idDaVenda(iCod);
            const int iLinhas = q.value(4).toInt();
            if (q.value(1).isNull() || q.value(1).toInt() <= 0) {
                ++emAndamento;
                andamentoComLinhas += iLinhas > 0 ? 1 : 0;
                andamentoComEstoque += q.value(5).toInt() > 0 ? 1 : 0;
                continue;
            }
            ++total;
            numeradas[id] += 1;
            const QString contado = m_vendasNumeradas.value(id);
            if (!contado.isEmpty() && contado != QStringLiteral("%1:%2").arg(iCod).arg(q.value(1).toInt()))
                ++trocadas;
            // Stored with the status its steps left, or the one a step cut short would have.
            const QString st = q.value(2).toString().trimmed();
            QStringList devidos;
            if (m_statusVenda.contains(id))
                devidos << m_statusVenda.value(id);
            if (m_statusVendaNoAr.contains(id))
                devidos << m_statusVendaNoAr.value(id);
            if (devidos.contains(st))
                ++comStatus;
            else if (errosStatus.size() < 3)
                errosStatus << (devidos.isEmpty() ? QStringLiteral("%1 (key %2) is %3 and no file saved it").arg(id).arg(iCod).arg(st)
                                                  : QStringLiteral("%1 is %2, not %3").arg(id, st, devidos.join(QLatin1Char('/'))));
            const bool linhaOk = iLinhas == 1 && q.value(6).toString().trimmed() == tipoDoStatus.value(st)
                                 && centavos(q.value(7)) == centavos(kQtdVenda) && q.value(8).toString() == kCodigoComum
                                 && centavos(q.value(3)) == centavos(kPrecoComum * kQtdVenda);
            linhasOk += linhaOk ? 1 : 0;
            if (!linhaOk && errosLinhas.size() < 3)
                errosLinhas << QStringLiteral("%1 (%2): %3 lines, first %4 x %5, total %6")
                                   .arg(id, st)
                                   .arg(iLinhas)
                                   .arg(q.value(6).toString(), q.value(7).toString(), q.value(3).toString());
        }
        q.finish();
        confronta(QStringLiteral("numbered counter sales (one per id)"), QStringLiteral("venda-salva"), numeradas);
        linha(QStringLiteral("  sales stored under the key and number their save told"), QString::number(m_vendasNumeradas.size()),
              QString::number(m_vendasNumeradas.size() - trocadas), trocadas == 0);
        linha(QStringLiteral("  sales with the status their steps left"), QString::number(total), QString::number(comStatus),
              comStatus == total, errosStatus.join(QStringLiteral("; ")));
        linha(QStringLiteral("  sales with their line, of the kind their status gives"), QString::number(total),
              QString::number(linhasOk), linhasOk == total,
              errosLinhas.isEmpty() ? QStringLiteral("RS open, VD sent on, OC cancelled") : errosLinhas.join(QStringLiteral("; ")));
        int numerosRepetidos = 0;
        {
            QSqlQuery r = consulta(QStringLiteral("SELECT CM_NUM_ORC, COUNT(*) FROM TAB_VND_BAL WHERE CM_TIPO = 'VENDA' "
                                                  "AND CM_NUM_ORC IS NOT NULL GROUP BY CM_NUM_ORC HAVING COUNT(*) > 1"));
            while (r.next())
                numerosRepetidos += r.value(1).toInt() - 1;
        }
        linha(QStringLiteral("  duplicate sale numbers"), QStringLiteral("0"), QString::number(numerosRepetidos), numerosRepetidos == 0);
        linha(QStringLiteral("sales in progress (no number) left after the clean-up"), QStringLiteral("0"), QString::number(emAndamento),
              emAndamento == 0,
              QStringLiteral("%1 with lines, %2 holding stock").arg(andamentoComLinhas).arg(andamentoComEstoque));

        // The killed station's runs cut short inside a sale not yet numbered: in its "Novo", its
        // line, its "Salvar", or between them. Its sale in progress is gone (above) or numbered
        // (a "Salvar" cut after its commit).
        static const QStringList antesDoNumero{QStringLiteral("venda-novo"), QStringLiteral("venda-linha"), QStringLiteral("venda-salva")};
        int cortadas = 0, mortas = 0, numeradasNoCorte = 0;
        for (const TRodada& r : m_rodadas) {
            if (r.k != kEstacaoMorta || r.bFim)
                continue;
            ++mortas;
            const bool noAr = antesDoNumero.contains(r.sTipoNoAr);
            const bool entre = r.sTipoNoAr.isEmpty() && !r.salvas.isEmpty() && r.salvas.last().sTipo != QLatin1String("venda-salva")
                               && antesDoNumero.contains(r.salvas.last().sTipo);
            if (!noAr && !entre)
                continue;
            ++cortadas;
            const QString id = noAr ? r.sIdNoAr : r.salvas.last().sId;
            numeradasNoCorte += numeradas.value(id) > 0 ? 1 : 0;
        }
        linha(QStringLiteral("station 5: runs killed in a sale before its number"), QStringLiteral("-"), QString::number(cortadas), true,
              QStringLiteral("of %1 killed runs; %2 of those sales numbered, %3 deleted at the next start")
                  .arg(mortas)
                  .arg(numeradasNoCorte)
                  .arg(cortadas - numeradasNoCorte));
    }

    // ---- sales quotes --------------------------------------------------------------------------
    // Every quote the server PC saved became one sale, whole: kind "VENDA", "EM ABERTO", a number
    // of its own (the duplicate check above spans every sale), its lines as saved and moved from
    // "OC" to the open sale's "RS", the mark by its way. One winner per quote across the files, or
    // none where a killed run was cut short converting it (then the database says who won); every
    // loser told the converted quote's notice alone, and every station's run that ended tried
    // every quote.
    void confereOrcamentos()
    {
        QHash<int, QString> numeroDaVenda; // quote key -> the number of the sale it became
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_COD_VND, CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_TIPO = 'VENDA'"));
            while (q.next())
                if (m_orcamentos.contains(q.value(0).toInt()))
                    numeroDaVenda.insert(q.value(0).toInt(), q.value(1).toString());
        }
        const TCorrida corrida = LeCorrida(m_rodadas, QStringLiteral("converte"), m_orcamentos.size(), QStringLiteral("quote"), [&](const TSalva& s) {
            const int iCod = s.sId.toInt();
            return numeroDaVenda.contains(iCod)
                   && s.sMensagens.endsWith(QStringLiteral("Aviso: ") + RecusaOrcamento(numeroDaVenda.value(iCod)));
        });
        int convertidos = 0, linhasOk = 0, marcasOk = 0, umVencedor = 0, numerosOk = 0;
        QStringList errosConv, errosLinhas, errosMarcas, errosVenc, errosNum;
        for (const TOrcamentoSalvo& o : m_orcamentos) {
            QSqlQuery q = consulta(QStringLiteral("SELECT V.CM_TIPO, V.CM_STA_TUS, V.CM_NUM_ORC, "
                                                  "(SELECT COUNT(*) FROM TAB_CTR_EFT_VND E WHERE E.CM_COD_VND = V.CM_COD_VND) "
                                                  "FROM TAB_VND_BAL V WHERE V.CM_COD_VND = ?"),
                                   {o.iCod});
            const QString quem = QStringLiteral("quote %1 (key %2)").arg(o.iNumero).arg(o.iCod);
            if (!q.next()) {
                errosConv << quem + QStringLiteral(" is gone");
                continue;
            }
            const QString tipo = q.value(0).toString().trimmed(), st = q.value(1).toString().trimmed();
            const int numero = q.value(2).toInt(), marcas = q.value(3).toInt();
            q.finish();
            if (tipo == QLatin1String("VENDA") && st == QLatin1String("EM ABERTO") && numero > 0)
                ++convertidos;
            else
                errosConv << QStringLiteral("%1 is %2 %3 number %4").arg(quem, tipo, st).arg(numero);
            const int marcasDevidas = ConverteEmVenda(o.i) ? 1 : 0;
            if (marcas == marcasDevidas)
                ++marcasOk;
            else
                errosMarcas << QStringLiteral("%1: %2 marks, not %3").arg(quem).arg(marcas).arg(marcasDevidas);
            // The lines in their order, as saved, each of the open sale's kind.
            QStringList achadas, devidas;
            QSqlQuery l = consulta(QStringLiteral("SELECT P.CM_COD_AUT, I.CM_QTD_ITE, I.CM_TIP FROM TAB_ITE_VND I "
                                                  "LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST WHERE I.CM_COD_VND = ? "
                                                  "ORDER BY I.CM_COD_ITE_VND"),
                                   {o.iCod});
            while (l.next())
                achadas << QStringLiteral("%1 x %2 %3").arg(l.value(0).toString()).arg(l.value(1).toDouble()).arg(l.value(2).toString().trimmed());
            for (const TLinhaOrcamento& d : LinhasOrcamento(o.i))
                devidas << QStringLiteral("%1 x %2 RS").arg(d.sCodigo).arg(d.dQtd);
            if (achadas == devidas)
                ++linhasOk;
            else
                errosLinhas << QStringLiteral("%1: %2, not %3").arg(quem, achadas.join(QStringLiteral(", ")), devidas.join(QStringLiteral(", ")));
            if (corrida.UmVencedor(o.iCod))
                ++umVencedor;
            else
                errosVenc << corrida.ErroVencedor(quem, o.iCod);
            const QString contado = corrida.contado.value(o.iCod);
            if (contado.isEmpty() || contado == QStringLiteral("%1:%2").arg(o.iCod).arg(numero))
                ++numerosOk;
            else
                errosNum << QStringLiteral("%1 is sale %2, its winner told %3").arg(quem).arg(numero).arg(contado);
        }
        const QString n = QString::number(m_orcamentos.size());
        linha(QStringLiteral("quotes converted, each into one numbered open sale"), n, QString::number(convertidos),
              convertidos == m_orcamentos.size() && !m_orcamentos.isEmpty(), Primeiros(errosConv));
        linha(QStringLiteral("  their lines as saved, moved from OC to RS"), n, QString::number(linhasOk), linhasOk == m_orcamentos.size(),
              Primeiros(errosLinhas));
        linha(QStringLiteral("  marked by their way (\"Em venda\" one, the other none)"), n, QString::number(marcasOk),
              marcasOk == m_orcamentos.size(), Primeiros(errosMarcas));
        linha(QStringLiteral("  one winner per quote in the files (or a killed one)"), n, QString::number(umVencedor),
              umVencedor == m_orcamentos.size(),
              Primeiros(errosVenc, QStringLiteral("%1 won by a run killed before it wrote so")
                                       .arg(m_orcamentos.size() - corrida.vencedores.size())));
        linha(QStringLiteral("  converted under the sale number its winner told"), n, QString::number(numerosOk),
              numerosOk == m_orcamentos.size(), Primeiros(errosNum));
        linha(QStringLiteral("  conversions lost to another station (its notice alone)"), QStringLiteral("-"), QString::number(corrida.perdidas), true,
              QStringLiteral("each naming the sale the quote became"));
        linha(QStringLiteral("  conversions refused otherwise"), QStringLiteral("0"), QString::number(corrida.outras), corrida.outras == 0);
        linha(QStringLiteral("  runs that ended without trying every quote"), QStringLiteral("0"), QString::number(corrida.rodadasIncompletas),
              corrida.rodadasIncompletas == 0);
        const auto [mortasConvertendo, ganhasNoCorte] = mortasNaCorrida(QStringLiteral("converte"), corrida);
        linha(QStringLiteral("station 5: runs killed while converting"), QStringLiteral("-"), QString::number(mortasConvertendo), true,
              QStringLiteral("%1 of those quotes converted by the killed run (no file won them)").arg(ganhasNoCorte));
    }

    // The killed station's runs cut short in a race, and how many of the rows they were taking
    // no file won (so the killed run took them, or nobody yet).
    std::pair<int, int> mortasNaCorrida(const QString& tipo, const TCorrida& corrida) const
    {
        int mortas = 0, ganhasNoCorte = 0;
        for (const TRodada& r : m_rodadas) {
            if (r.k != kEstacaoMorta || r.bFim || r.sTipoNoAr != tipo)
                continue;
            ++mortas;
            ganhasNoCorte += corrida.vencedores.value(r.sIdNoAr.toInt()) == 0 ? 1 : 0;
        }
        return {mortas, ganhasNoCorte};
    }

    // ---- cheques ------------------------------------------------------------------------------------
    // Every cheque the server PC took is settled, once: flag "S" with its day, and exactly one
    // finance entry, paid, of the cheque's amount. One winner per cheque across the files, or none
    // where a killed run was cut short settling it (then the database says it is settled or not,
    // and a later run settles it); every loser refused with nothing said or the notice of a row
    // changed on another station, and every run that ended tried every cheque.
    void confereCheques()
    {
        const QString aviso = QStringLiteral("Aviso: ") + TCtrRecebimentos::AlteradoEmOutraEstacao();
        const TCorrida corrida = LeCorrida(m_rodadas, QStringLiteral("baixa-cheque"), m_cheques.size(), QStringLiteral("cheque"), [&](const TSalva& s) {
            return s.sMensagens.startsWith(QLatin1String("(refused without a message")) || s.sMensagens.endsWith(aviso);
        });
        int baixados = 0, umaEntrada = 0, umVencedor = 0;
        QStringList errosBaixa, errosEntrada, errosVenc;
        for (const TChequeSalvo& c : m_cheques) {
            const QString quem = QStringLiteral("cheque %1").arg(c.iCod);
            QSqlQuery q = consulta(QStringLiteral("SELECT P.CM_BAX_PGT, P.CM_DAT_BXA, P.CM_VAL_PGT, "
                                                  "(SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_PGT = P.CM_COD_PGT), "
                                                  "(SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_PGT = P.CM_COD_PGT "
                                                  "AND C.CM_STA_TUS = 'PAGO' AND C.CM_VALOR = P.CM_VAL_PGT) "
                                                  "FROM TAB_PGT_VND P WHERE P.CM_COD_PGT = ?"),
                                   {c.iCod});
            if (!q.next()) {
                errosBaixa << quem + QStringLiteral(" is gone");
                continue;
            }
            const QString sBaixa = q.value(0).toString().trimmed();
            const bool bBaixado = sBaixa == QLatin1String("S") && !q.value(1).isNull();
            const int entradas = q.value(3).toInt(), pagas = q.value(4).toInt();
            const qint64 valor = centavos(q.value(2));
            q.finish();
            if (bBaixado && valor == centavos(kValorCheque))
                ++baixados;
            else
                errosBaixa << QStringLiteral("%1: flag \"%2\"%3, amount %4").arg(quem, sBaixa, bBaixado ? QString() : QStringLiteral(" without its day")).arg(valor / 100.0);
            if (entradas == 1 && pagas == 1)
                ++umaEntrada;
            else
                errosEntrada << QStringLiteral("%1: %2 entries, %3 paid of its amount").arg(quem).arg(entradas).arg(pagas);
            if (corrida.UmVencedor(c.iCod))
                ++umVencedor;
            else
                errosVenc << corrida.ErroVencedor(quem, c.iCod);
        }
        const int total = m_cheques.size();
        const QString n = QString::number(total);
        linha(QStringLiteral("cheques settled, each once"), n, QString::number(baixados), baixados == total && total > 0,
              Primeiros(errosBaixa));
        linha(QStringLiteral("  with exactly one finance entry, paid, of its amount"), n, QString::number(umaEntrada), umaEntrada == total,
              Primeiros(errosEntrada));
        linha(QStringLiteral("  one winner per cheque in the files"), n, QString::number(umVencedor), umVencedor == total,
              Primeiros(errosVenc));
        linha(QStringLiteral("  losers told nothing but another station's change"), QStringLiteral("0"), QString::number(corrida.outras),
              corrida.outras == 0, QStringLiteral("%1 lost; %2").arg(corrida.perdidas).arg(Primeiros(corrida.errosOutras)));
        linha(QStringLiteral("  runs that ended without trying every cheque"), QStringLiteral("0"), QString::number(corrida.rodadasIncompletas),
              corrida.rodadasIncompletas == 0);
    }

    // ---- professionals ------------------------------------------------------------------------------
    // The benchmark's professionals: codes and nicknames never repeated, each with his nine
    // commission rows (one per kind) and five disability rows; every one the files saved stored
    // under his code and nickname, and no other of a run's own nickname unless a killed run was
    // cut short saving him; the common nickname stored once, one winner in the files (or none
    // where a killed run was cut short), every loser told only that the nickname is taken; every
    // run that ended tried both.
    void confereProfissionais()
    {
        const QString tipo = QStringLiteral("profissional");
        QHash<QString, int> salvos;  // nickname -> code the files told
        QSet<QString> noAr;
        int vencedoresComum = 0, perdidasComum = 0, outrasComum = 0, incompletas = 0;
        QStringList errosOutras;
        const QString recusa = RecusaApelidoProf().replace(QLatin1Char('\r'), QLatin1Char(' '));
        for (const TRodada& r : m_rodadas) {
            int tentadas = 0;
            for (const TSalva& sv : r.salvas) {
                if (sv.sTipo != tipo)
                    continue;
                ++tentadas;
                const bool bComum = sv.sId == kApelidoProfComum;
                if (sv.sResultado == QLatin1String("OK")) {
                    salvos.insert(sv.sId, sv.sExtra.toInt());
                    vencedoresComum += bComum ? 1 : 0;
                } else if (bComum && sv.sResultado == QLatin1String("PERDEU") && !sv.sMensagens.contains(QLatin1String(" / "))
                           && sv.sMensagens.endsWith(QLatin1String(": ") + recusa)) {
                    ++perdidasComum;
                } else if (bComum) {
                    ++outrasComum;
                    if (errosOutras.size() < 3)
                        errosOutras << QStringLiteral("station %1: %2 %3").arg(r.k).arg(sv.sResultado, sv.sMensagens);
                }
            }
            if (r.sTipoNoAr == tipo)
                noAr.insert(r.sIdNoAr);
            if (r.bFim && tentadas != 2)
                ++incompletas;
        }
        int total = 0, comRegistros = 0, comoSalvos = 0, comum = 0, semArquivo = 0;
        QSet<int> codigos;
        QSet<QString> apelidos;
        QStringList erros, errosSalvos;
        QSqlQuery q = consulta(QStringLiteral(
            "SELECT F.CM_COD_FUN, F.CM_APL_FUN, "
            "(SELECT COUNT(*) FROM TAB_CAD_COM C WHERE C.CM_COD_FUN = F.CM_COD_FUN), "
            "(SELECT COUNT(DISTINCT C.CM_TIP_COM) FROM TAB_CAD_COM C WHERE C.CM_COD_FUN = F.CM_COD_FUN), "
            "(SELECT COUNT(*) FROM TAB_CTR_DEFICIENCIAS D WHERE D.CM_COD_FUN = F.CM_COD_FUN) "
            "FROM TAB_CAD_FUN F WHERE F.CM_APL_FUN STARTING WITH 'PROF BENCH ' ORDER BY F.CM_COD_FUN"));
        while (q.next()) {
            ++total;
            const int iCod = q.value(0).toInt();
            const QString apelido = q.value(1).toString().trimmed();
            codigos.insert(iCod);
            apelidos.insert(apelido);
            comum += apelido == kApelidoProfComum ? 1 : 0;
            if (q.value(2).toInt() == kTiposComissaoProf && q.value(3).toInt() == kTiposComissaoProf && q.value(4).toInt() == kDeficienciasProf)
                ++comRegistros;
            else
                erros << QStringLiteral("%1 (%2): %3 commission rows of %4 kinds, %5 disability rows")
                             .arg(apelido)
                             .arg(iCod)
                             .arg(q.value(2).toInt())
                             .arg(q.value(3).toInt())
                             .arg(q.value(4).toInt());
            if (!salvos.contains(apelido) && !noAr.contains(apelido))
                ++semArquivo;
        }
        q.finish();
        for (auto it = salvos.cbegin(); it != salvos.cend(); ++it) {
            QSqlQuery f = consulta(QStringLiteral("SELECT CM_APL_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {it.value()});
            const QVariant v = f.next() ? f.value(0) : QVariant();
            f.finish();
            if (v.toString().trimmed() == it.key())
                ++comoSalvos;
            else
                errosSalvos << QStringLiteral("%1 told code %2, which holds \"%3\"").arg(it.key()).arg(it.value()).arg(v.toString().trimmed());
        }
        const bool bUmVencedor = vencedoresComum == 1 || (vencedoresComum == 0 && noAr.contains(kApelidoProfComum) && comum == 1);
        const QString n = QString::number(total);
        linha(QStringLiteral("professionals, codes and nicknames never repeated"), n,
              QStringLiteral("%1/%2").arg(codigos.size()).arg(apelidos.size()), codigos.size() == total && apelidos.size() == total && total > 0);
        linha(QStringLiteral("  each with nine commission and five disability rows"), n, QString::number(comRegistros), comRegistros == total,
              Primeiros(erros));
        linha(QStringLiteral("  saved in the files, stored under their codes"), QString::number(salvos.size()), QString::number(comoSalvos),
              comoSalvos == salvos.size(), Primeiros(errosSalvos));
        linha(QStringLiteral("  stored that no file saved (nor a kill cut short)"), QStringLiteral("0"), QString::number(semArquivo), semArquivo == 0);
        linha(QStringLiteral("  the common nickname stored once, one winner"), QStringLiteral("1/1"),
              QStringLiteral("%1/%2").arg(comum).arg(vencedoresComum), comum == 1 && bUmVencedor);
        linha(QStringLiteral("  losers told nothing but that it is taken"), QStringLiteral("0"), QString::number(outrasComum), outrasComum == 0,
              QStringLiteral("%1 lost; %2").arg(perdidasComum).arg(Primeiros(errosOutras)));
        linha(QStringLiteral("  runs that ended without trying both"), QStringLiteral("0"), QString::number(incompletas), incompletas == 0);
    }

    // ---- staff pay ------------------------------------------------------------------------------
    // The professionals every station paid: each one's month paid by exactly one posted salary
    // payment (one winner in the files, the payment it told, or none where a killed run was cut
    // short), every loser told only that the month is paid or its instalment taken; no payment
    // left in progress; each posted payment with one paid finance entry of its total, its entries
    // adding up to it; the month's instalment paid once, by that payment, the others still open,
    // no instalment marked by a payment that is gone; every advance with its one paid finance entry
    // of its value, as many stored as the files posted (or a kill cut short).
    void conferePagamentos()
    {
        const QList<TProfPagto> profs = LeProfsPagto(m_raiz);
        const QString recusa = RecusaParcelaPagto().replace(QLatin1Char('\r'), QLatin1Char(' '));
        const QString recusaMes = RecusaMesPagto().replace(QLatin1Char('\r'), QLatin1Char(' '));
        const TCorrida corrida = LeCorrida(m_rodadas, QStringLiteral("paga-prof"), profs.size(), QStringLiteral("salary of"), [&](const TSalva& s) {
            return (s.sMensagens.contains(QString::fromUtf8("Já existe um pagamento")) && !s.sMensagens.contains(QLatin1String(" / ")))
                   || s.sMensagens.endsWith(QLatin1String(": ") + recusa) || s.sMensagens.endsWith(QLatin1String(": ") + recusaMes);
        });
        QDate hoje;
        {
            QSqlQuery d = consulta(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE"));
            hoje = d.next() ? d.value(0).toDate() : QDate();
        }
        int umPago = 0, vencedoresOk = 0, comConta = 0, somados = 0, parcelaUmaVez = 0, outrasAbertas = 0;
        QStringList erros, errosConta, errosParcela, errosVencedor;
        for (const TProfPagto& pr : profs) {
            QSqlQuery q = consulta(QStringLiteral("SELECT P.CM_COD_PGT, P.CM_TOT_PGT, "
                                                  "(SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_PGT_FUN = P.CM_COD_PGT), "
                                                  "(SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_PGT_FUN = P.CM_COD_PGT AND C.CM_VALOR = P.CM_TOT_PGT "
                                                  "AND C.CM_STA_TUS = 'PAGO'), "
                                                  "(SELECT COALESCE(SUM(CASE WHEN L.CM_TIP_LAN = 'C' THEN L.CM_VAL_LAN ELSE -L.CM_VAL_LAN END), 0) "
                                                  "FROM TAB_CTR_LAN_PGT_FUN L WHERE L.CM_COD_PGT = P.CM_COD_PGT) "
                                                  "FROM TAB_PGT_FUN P WHERE P.CM_COD_FUN = ? AND P.CM_DES_PGT = 'PAGAMENTO DE SALARIO' "
                                                  "AND P.CM_MES_REF = ? AND P.CM_ANO_REF = ? AND P.CM_CONEXAO IS NULL"),
                                   {pr.iFun, hoje.month(), hoje.year()});
            QList<int> pagos;
            while (q.next()) {
                pagos << q.value(0).toInt();
                if (q.value(2).toInt() == 1 && q.value(3).toInt() == 1)
                    ++comConta;
                else
                    errosConta << QStringLiteral("payment %1: %2 finance entries, %3 of its total").arg(q.value(0).toInt()).arg(q.value(2).toInt()).arg(q.value(3).toInt());
                somados += qRound(q.value(1).toDouble() * 100) == qRound(q.value(4).toDouble() * 100) ? 1 : 0;
            }
            q.finish();
            if (pagos.size() == 1)
                ++umPago;
            else
                erros << QStringLiteral("professional %1: %2 posted salary payments").arg(pr.iFun).arg(pagos.size());
            if (corrida.UmVencedor(pr.iFun) && (corrida.vencedores.value(pr.iFun) == 0 || (pagos.size() == 1 && corrida.contado.value(pr.iFun).toInt() == pagos.value(0))))
                ++vencedoresOk;
            else
                errosVencedor << corrida.ErroVencedor(QStringLiteral("professional %1").arg(pr.iFun), pr.iFun);
            QSqlQuery pq = consulta(QStringLiteral("SELECT CM_COD_PGT_EMPRESTIMO_FUN, CM_DATA, CM_STATUS, CM_COD_PGT_BAIXA FROM TAB_PGT_EMPRESTIMO_FUN "
                                                   "WHERE CM_COD_EMPRESTIMO_FUN = ? ORDER BY CM_DATA"),
                                    {pr.iEmprest});
            while (pq.next()) {
                const QDate d = pq.value(1).toDate();
                const bool bDoMes = d.month() == hoje.month() && d.year() == hoje.year();
                const QString st = pq.value(2).toString().trimmed();
                if (bDoMes) {
                    if (st == QLatin1String("PAGO") && pagos.size() == 1 && pq.value(3).toInt() == pagos.value(0))
                        ++parcelaUmaVez;
                    else
                        errosParcela << QStringLiteral("instalment %1: %2 by payment %3").arg(pq.value(0).toInt()).arg(st).arg(pq.value(3).toInt());
                } else if (st == QLatin1String("EM ABERTO") && (pq.value(3).isNull() || pq.value(3).toInt() <= 0)) {
                    ++outrasAbertas;
                } else {
                    errosParcela << QStringLiteral("instalment %1 of another month: %2").arg(pq.value(0).toInt()).arg(st);
                }
            }
            pq.finish();
        }
        const QString n = QString::number(profs.size());
        linha(QStringLiteral("staff months paid, each by one posted payment"), n, QString::number(umPago), umPago == profs.size(), Primeiros(erros));
        linha(QStringLiteral("  one winner in the files, the payment it told"), n, QString::number(vencedoresOk), vencedoresOk == profs.size(),
              Primeiros(errosVencedor));
        linha(QStringLiteral("  losers told only that the month or its instalment is taken"), QStringLiteral("0"), QString::number(corrida.outras),
              corrida.outras == 0, QStringLiteral("%1 lost; %2").arg(corrida.perdidas).arg(Primeiros(corrida.errosOutras)));
        linha(QStringLiteral("  runs that ended without trying every professional"), QStringLiteral("0"), QString::number(corrida.rodadasIncompletas),
              corrida.rodadasIncompletas == 0);
        linha(QStringLiteral("  each with one paid finance entry of its total"), QString::number(umPago), QString::number(comConta), comConta == umPago,
              Primeiros(errosConta));
        linha(QStringLiteral("  each total its entries' credits less debits"), QString::number(umPago), QString::number(somados), somados == umPago);
        linha(QStringLiteral("  the month's instalment paid once, by that payment"), n, QString::number(parcelaUmaVez), parcelaUmaVez == profs.size(),
              Primeiros(errosParcela));
        linha(QStringLiteral("  the other months' instalments still open"), QString::number(profs.size() * (kParcelasPagto - 1)), QString::number(outrasAbertas),
              outrasAbertas == profs.size() * (kParcelasPagto - 1));
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_FUN WHERE CM_CONEXAO IS NOT NULL"));
            const int abertos = q.next() ? q.value(0).toInt() : -1;
            q.finish();
            QSqlQuery o = consulta(QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_EMPRESTIMO_FUN E WHERE E.CM_COD_PGT_BAIXA > 0 AND NOT EXISTS "
                                                  "(SELECT 1 FROM TAB_PGT_FUN P WHERE P.CM_COD_PGT = E.CM_COD_PGT_BAIXA)"));
            const int orfas = o.next() ? o.value(0).toInt() : -1;
            o.finish();
            linha(QStringLiteral("  no payment left in progress"), QStringLiteral("0"), QString::number(abertos), abertos == 0);
            linha(QStringLiteral("  no instalment marked by a payment that is gone"), QStringLiteral("0"), QString::number(orfas), orfas == 0);
        }
        // The advances.
        int valesArquivo = 0, valesNoAr = 0;
        for (const TRodada& r : m_rodadas) {
            for (const TSalva& sv : r.salvas)
                valesArquivo += sv.sTipo == QLatin1String("vale-prof") && sv.sResultado == QLatin1String("OK") ? 1 : 0;
            valesNoAr += r.sTipoNoAr == QLatin1String("vale-prof") ? 1 : 0;
        }
        QStringList funs;
        for (const TProfPagto& pr : profs)
            funs << QString::number(pr.iFun);
        QSqlQuery v = consulta(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN (SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_VALE = V.CM_COD_VAL "
                                              "AND C.CM_VALOR = V.CM_VAL_PGT AND C.CM_STA_TUS = 'PAGO') = 1 AND (SELECT COUNT(*) FROM TAB_CONTAS C "
                                              "WHERE C.CM_COD_VALE = V.CM_COD_VAL) = 1 THEN 1 ELSE 0 END) FROM TAB_CAD_VAL V WHERE V.CM_COD_FUN IN (%1)")
                                   .arg(funs.join(QLatin1Char(','))));
        const int vales = v.next() ? v.value(0).toInt() : -1;
        const int valesConta = v.value(1).toInt();
        v.finish();
        linha(QStringLiteral("staff advances stored as the files posted them"), QString::number(valesArquivo), QString::number(vales),
              vales >= valesArquivo && vales <= valesArquivo + valesNoAr);
        linha(QStringLiteral("  each with one paid finance entry of its value"), QString::number(vales), QString::number(valesConta), valesConta == vales);
    }

    // ---- cash flow prints -------------------------------------------------------------------------
    // Every run printed the month's cash flow twice, each print read back exactly the lines it
    // wrote whatever the others printed meanwhile (a save that failed says so), each under a run
    // code of its own; the buffer is each connection's own, so no row of any print is left to
    // another connection, not even of a print a kill or the server's restart cut short.
    void confereFluxos()
    {
        int impressoes = 0, recusadas = 0, incompletas = 0;
        QSet<QString> codigos, cortados;
        QStringList erros;
        for (const TRodada& r : m_rodadas) {
            int tentadas = 0;
            for (const TSalva& sv : r.salvas) {
                if (sv.sTipo != QLatin1String("imprime-fluxo"))
                    continue;
                ++tentadas;
                if (sv.sResultado == QLatin1String("OK")) {
                    ++impressoes;
                    codigos.insert(sv.sExtra);
                } else {
                    ++recusadas;
                    if (erros.size() < 3)
                        erros << QStringLiteral("station %1: %2 %3").arg(r.k).arg(sv.sResultado, sv.sMensagens);
                }
            }
            if (r.sTipoNoAr == QLatin1String("imprime-fluxo"))
                cortados.insert(r.sArquivo);
            if (r.bFim && tentadas != 2)
                ++incompletas;
        }
        QSqlQuery q = consulta(QStringLiteral("SELECT CM_COD_RELAT, COUNT(*) FROM TAB_IMP_FLUXO GROUP BY CM_COD_RELAT"));
        int restos = 0, deImpressas = 0;
        while (q.next()) {
            ++restos;
            deImpressas += codigos.contains(q.value(0).toString()) ? 1 : 0;
        }
        q.finish();
        linha(QStringLiteral("cash flow prints, each its own lines"), QString::number(impressoes + recusadas), QString::number(impressoes),
              recusadas == 0 && impressoes > 0, Primeiros(erros));
        linha(QStringLiteral("  each under a run code of its own"), QString::number(impressoes), QString::number(codigos.size()),
              codigos.size() == impressoes);
        linha(QStringLiteral("  buffer rows left by a print that ended"), QStringLiteral("0"), QString::number(deImpressas), deImpressas == 0);
        linha(QStringLiteral("  prints that left buffer rows"), QStringLiteral("0"), QString::number(restos), restos == 0,
              QStringLiteral("%1 prints cut short by a kill").arg(cortados.size()));
        linha(QStringLiteral("  runs that ended without printing both"), QStringLiteral("0"), QString::number(incompletas), incompletas == 0);
    }

    // ---- books ---------------------------------------------------------------------------------
    // Every station's SPED Fiscal of the closed month, made while others issued this month's
    // NF-e: all the same bytes.
    void confereLivros()
    {
        int gerados = 0, recusados = 0;
        QSet<QString> digestos;
        QStringList erros;
        for (const TRodada& r : m_rodadas)
            for (const TSalva& sv : r.salvas) {
                if (sv.sTipo != QLatin1String("livro-sped"))
                    continue;
                if (sv.sResultado == QLatin1String("OK")) {
                    ++gerados;
                    digestos.insert(sv.sExtra);
                } else {
                    ++recusados;
                    if (erros.size() < 3)
                        erros << QStringLiteral("station %1: %2 %3").arg(r.k).arg(sv.sResultado, sv.sMensagens);
                }
            }
        linha(QStringLiteral("SPED books of the closed month"), QString::number(gerados + recusados), QString::number(gerados),
              recusados == 0 && gerados > 0, Primeiros(erros));
        linha(QStringLiteral("  all the same bytes"), QStringLiteral("1"), QString::number(digestos.size()), digestos.size() == 1);
    }

    // ---- bank slips -----------------------------------------------------------------------------
    // The slips issued under the benchmark's agreement: our-numbers never repeated (TAB_BLT_EMI,
    // and their groups' "BLT" receivables), every set whole (its group's three receivables, or the
    // one of a slip issued from an invoice's receiving with its one finance entry, each with its
    // TAB_BLT_EMI row, and no TAB_BLT_EMI row of the agreement without its receivable), every
    // set the files issued stored with exactly its our-numbers, no set stored that no file issued
    // unless a killed run was cut short issuing it; every print's batch its own, its rows gone once
    // it ended; every run that ended issued all its sets.
    void confereBoletos()
    {
        const TBoletosPreparados prep = LeBoletos(m_raiz);
        QHash<QString, QStringList> emitidos; // group -> our-numbers the files told
        QStringList lotes;
        int cortadas = 0, incompletas = 0, impressoes = 0;
        for (const TRodada& r : m_rodadas) {
            int tentadas = 0;
            for (const TSalva& sv : r.salvas) {
                if (sv.sTipo == QLatin1String("boleto")) {
                    ++tentadas;
                    if (sv.sResultado == QLatin1String("OK"))
                        emitidos.insert(sv.sExtra.section(QLatin1Char(':'), 0, 0), sv.sExtra.section(QLatin1Char(':'), 1).split(QLatin1Char(',')));
                } else if (sv.sTipo == QLatin1String("boleto-imprime") && sv.sResultado == QLatin1String("OK")) {
                    ++impressoes;
                    lotes << sv.sExtra;
                }
            }
            if (r.sTipoNoAr == QLatin1String("boleto"))
                ++cortadas;
            if (r.bFim && tentadas != kEmissoesBoleto)
                ++incompletas;
        }
        QHash<QString, QStringList> grupos;
        QSet<QString> naFatura; // groups issued from an invoice's receiving
        int semEmitido = 0, semEntrada = 0;
        // The receivables of every group one of the agreement's issued slips belongs to.
        QSqlQuery q = consulta(QStringLiteral("SELECT P.CM_COD_PARC, P.CM_NOS_NUM, (SELECT COUNT(*) FROM TAB_BLT_EMI E WHERE E.CM_NOS_NUM = P.CM_NOS_NUM), "
                                              "P.CM_COD_FATURA, (SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_PGT = P.CM_COD_PGT) "
                                              "FROM TAB_PGT_VND P WHERE P.CM_TIP_PGT = 'BLT' AND P.CM_COD_PARC IN (SELECT G.CM_COD_PARC "
                                              "FROM TAB_PGT_VND G JOIN TAB_BLT_EMI E ON E.CM_NOS_NUM = G.CM_NOS_NUM WHERE G.CM_TIP_PGT = 'BLT' "
                                              "AND E.CM_COD_CFG_BLT = ?) ORDER BY P.CM_COD_PGT"),
                               {prep.iCfg});
        while (q.next()) {
            const QString g = q.value(0).toString().trimmed();
            grupos[g] << q.value(1).toString().trimmed();
            semEmitido += q.value(2).toInt() == 1 ? 0 : 1;
            if (!q.value(3).isNull() && q.value(3).toInt() > 0) {
                naFatura.insert(g);
                semEntrada += q.value(4).toInt() == 1 ? 0 : 1;
            }
        }
        q.finish();
        int inteiros = 0, comoEmitidos = 0;
        QStringList errosGrupo, errosEmitidos;
        QSet<QString> nossos;
        int receb = 0;
        for (auto it = grupos.cbegin(); it != grupos.cend(); ++it) {
            receb += it.value().size();
            for (const QString& nn : it.value())
                nossos.insert(nn);
            if (it.value().size() == (naFatura.contains(it.key()) ? 1 : kParcelasBoleto))
                ++inteiros;
            else
                errosGrupo << QStringLiteral("group %1: %2 slips").arg(it.key()).arg(it.value().size());
        }
        for (auto it = emitidos.cbegin(); it != emitidos.cend(); ++it) {
            if (grupos.value(it.key()) == it.value())
                ++comoEmitidos;
            else
                errosEmitidos << QStringLiteral("group %1 told %2, stored %3").arg(it.key(), it.value().join(QLatin1Char(',')),
                                                                                grupos.value(it.key()).join(QLatin1Char(',')));
        }
        const int semArquivo = int(grupos.size() - naFatura.size()) - comoEmitidos;
        QSqlQuery e = consulta(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CM_NOS_NUM), "
                                              "SUM(IIF(EXISTS (SELECT 1 FROM TAB_PGT_VND P WHERE P.CM_TIP_PGT = 'BLT' AND P.CM_NOS_NUM = E.CM_NOS_NUM), 0, 1)) "
                                              "FROM TAB_BLT_EMI E WHERE E.CM_COD_CFG_BLT = ?"),
                               {prep.iCfg});
        e.next();
        const int emi = e.value(0).toInt(), emiDistintos = e.value(1).toInt(), orfaos = e.value(2).toInt();
        e.finish();
        const QSet<QString> lotesDistintos(lotes.cbegin(), lotes.cend());
        // A print that ended frees its rows; only a killed one's may stay, under its own batch.
        int deixadas = 0;
        for (const QString& lote : lotesDistintos) {
            QSqlQuery l = consulta(QStringLiteral("SELECT COUNT(*) FROM TAB_IMP_BLT WHERE CM_NOS_NUM_PAI = ?"), {lote});
            deixadas += l.next() ? l.value(0).toInt() : 0;
        }
        const QString n = QString::number(grupos.size());
        linha(QStringLiteral("slip our-numbers never repeated (issued, receivables)"), QStringLiteral("%1/%2").arg(emi).arg(receb),
              QStringLiteral("%1/%2").arg(emiDistintos).arg(nossos.size()), emi == emiDistintos && receb == nossos.size() && emi > 0);
        linha(QStringLiteral("  slip sets whole (three, one from receiving; each issued)"), n, QString::number(inteiros),
              inteiros == grupos.size() && semEmitido == 0,
              errosGrupo.isEmpty() && semEmitido ? QStringLiteral("%1 receivables without their issued slip").arg(semEmitido) : Primeiros(errosGrupo));
        linha(QStringLiteral("  issued slips without their receivable"), QStringLiteral("0"), QString::number(orfaos), orfaos == 0);
        linha(QStringLiteral("  issued from receiving, each with one finance entry"), QString::number(naFatura.size()),
              QString::number(naFatura.size() - semEntrada), semEntrada == 0 && !naFatura.isEmpty());
        linha(QStringLiteral("  sets the files issued, stored as told"), QString::number(emitidos.size()), QString::number(comoEmitidos),
              comoEmitidos == emitidos.size(), Primeiros(errosEmitidos));
        linha(QStringLiteral("  sets stored that no file issued (kills cut short)"), QStringLiteral("<= %1").arg(cortadas), QString::number(semArquivo),
              semArquivo >= 0 && semArquivo <= cortadas);
        linha(QStringLiteral("  prints, each with a batch of its own"), QString::number(impressoes), QString::number(lotesDistintos.size()),
              lotesDistintos.size() == impressoes && impressoes > 0);
        linha(QStringLiteral("  print rows left by the prints that ended"), QStringLiteral("0"), QString::number(deixadas), deixadas == 0);
        linha(QStringLiteral("  runs that ended without issuing every set"), QStringLiteral("0"), QString::number(incompletas), incompletas == 0);
    }

    // ---- remittances and return files ---------------------------------------------------------
    // The registered sets enrolled and their remittances generated while the other stations did
    // the same: each slip enrolled once, remittance numbers never repeated (as many as the
    // remittances generated), each file holding exactly its remittance's slips; the return files
    // the stations read at once over the same slips: each read once, and no slip settled twice
    // (one fee row for each settled slip, none for an open one, one fee entry under its own).
    void confereRemessasRetornos()
    {
        const TBoletosPreparados prep = LeBoletos(m_raiz);
        QStringList numeros, errosArquivo;
        int geradas = 0, cortadasGera = 0, lidos = 0, cortadosRetorno = 0, semRetorno = 0, baixadosArquivos = 0, comArquivo = 0;
        for (const TRodada& r : m_rodadas) {
            bool leu = false;
            for (const TSalva& sv : r.salvas) {
                if (sv.sTipo == QLatin1String("remessa-gera") && sv.sResultado == QLatin1String("OK")) {
                    ++geradas;
                    numeros << sv.sExtra.section(QLatin1Char(':'), 0, 0);
                    // the file against its remittance's slips: a detail "1" each
                    QFile f(PastaEstacao(m_raiz, r.k) + QLatin1Char('/') + sv.sExtra.section(QLatin1Char(':'), 1));
                    int detalhes = -1;
                    if (f.open(QIODevice::ReadOnly)) {
                        detalhes = 0;
                        for (const QByteArray& l : f.readAll().split('\n'))
                            detalhes += l.startsWith('1') ? 1 : 0;
                    }
                    QSqlQuery q = consulta(QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_BLT_REM WHERE CM_COD_REM = ?"), {sv.sId.toInt()});
                    const int inscritos = q.next() ? q.value(0).toInt() : -2;
                    q.finish();
                    if (detalhes == inscritos)
                        ++comArquivo;
                    else
                        errosArquivo << QStringLiteral("remittance %1: %2 slips in its file, %3 enrolled").arg(sv.sId).arg(detalhes).arg(inscritos);
                } else if (sv.sTipo == QLatin1String("retorno")) {
                    leu = true;
                    if (sv.sResultado == QLatin1String("OK")) {
                        ++lidos;
                        baixadosArquivos += sv.sExtra.section(QLatin1Char(':'), 0, 0).toInt();
                    }
                }
            }
            if (r.sTipoNoAr == QLatin1String("remessa-gera"))
                ++cortadasGera;
            if (r.sTipoNoAr == QLatin1String("retorno"))
                ++cortadosRetorno;
            if (r.bFim && !leu)
                ++semRetorno;
        }
        const QSet<QString> distintos(numeros.cbegin(), numeros.cend());
        QSqlQuery q = consulta(QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_CAD_REM WHERE CM_COD_CFG_BLT = ? AND CM_STA_TUS = 'GERADA'), "
                                              "(SELECT COUNT(*) FROM TAB_CTR_BLT_REM), (SELECT COUNT(DISTINCT CM_COD_PGT_VND) FROM TAB_CTR_BLT_REM), "
                                              "(SELECT COUNT(*) FROM TAB_RET_LIDO), (SELECT COUNT(DISTINCT CM_CHV_ARQ) FROM TAB_RET_LIDO), "
                                              "(SELECT COALESCE(SUM(CM_QTD_BAIXADOS), 0) FROM TAB_RET_LIDO) FROM RDB$DATABASE"),
                               {prep.iCfgReg});
        q.next();
        const int remGeradas = q.value(0).toInt(), inscricoes = q.value(1).toInt(), inscritos = q.value(2).toInt();
        const int retLidos = q.value(3).toInt(), retChaves = q.value(4).toInt(), retBaixados = q.value(5).toInt();
        q.finish();
        // every slip of the two agreements: its fee rows and its fee entries under its own entry
        QSqlQuery b = consulta(QStringLiteral("SELECT P.CM_COD_PGT, P.CM_BAX_PGT, "
                                              "(SELECT COUNT(*) FROM TAB_CAD_CTA T WHERE T.CM_COD_PGT = P.CM_COD_PGT AND T.CM_DES_CRI = 'TARIFA BANCARIA'), "
                                              "(SELECT COUNT(*) FROM TAB_CONTAS C JOIN TAB_CONTAS E ON E.CM_COD_CONTA = C.CM_COD_CONTA_PAI "
                                              "WHERE E.CM_COD_PGT = P.CM_COD_PGT AND C.CM_COD_TIP_CTA = 3 AND C.CM_COD_MEIO_PGT = 9) "
                                              "FROM TAB_PGT_VND P JOIN TAB_BLT_EMI E ON E.CM_NOS_NUM = P.CM_NOS_NUM "
                                              "WHERE P.CM_TIP_PGT = 'BLT' AND E.CM_COD_CFG_BLT IN (?, ?) AND COALESCE(P.CM_COD_FATURA, -1) < 1"),
                               {prep.iCfg, prep.iCfgReg});
        int baixados = 0, abertos = 0, duasVezes = 0, fora = 0;
        QStringList errosBaixa;
        while (b.next()) {
            const bool bBaixado = b.value(1).toString().trimmed() == QLatin1String("S");
            const int tarifas = b.value(2).toInt(), entradas = b.value(3).toInt();
            (bBaixado ? baixados : abertos) += 1;
            if (tarifas > 1 || entradas > 1) {
                ++duasVezes;
                errosBaixa << QStringLiteral("slip %1: %2 fee rows, %3 fee entries").arg(b.value(0).toInt()).arg(tarifas).arg(entradas);
            } else if (tarifas != (bBaixado ? 1 : 0) || entradas != tarifas) {
                ++fora;
                errosBaixa << QStringLiteral("slip %1 (%2): %3 fee rows, %4 fee entries").arg(b.value(0).toInt()).arg(b.value(1).toString()).arg(tarifas).arg(entradas);
            }
        }
        b.finish();
        linha(QStringLiteral("registered slips each enrolled once"), QString::number(inscricoes), QString::number(inscritos),
              inscricoes == inscritos && inscricoes > 0);
        linha(QStringLiteral("  remittances generated, numbers never repeated"), QString::number(geradas), QString::number(distintos.size()),
              distintos.size() == geradas && geradas > 0);
        linha(QStringLiteral("  remittances generated that no file told (kills cut short)"), QStringLiteral("<= %1").arg(cortadasGera),
              QString::number(remGeradas - geradas), remGeradas - geradas >= 0 && remGeradas - geradas <= cortadasGera);
        linha(QStringLiteral("  each file exactly its remittance's slips"), QString::number(geradas), QString::number(comArquivo),
              comArquivo == geradas, Primeiros(errosArquivo));
        linha(QStringLiteral("return files read at once, each once"), QStringLiteral("%1 (+<= %2)").arg(lidos).arg(cortadosRetorno),
              QStringLiteral("%1/%2").arg(retLidos).arg(retChaves),
              retLidos == retChaves && retLidos >= lidos && retLidos <= lidos + cortadosRetorno && lidos > 0);
        linha(QStringLiteral("  slips settled twice"), QStringLiteral("0"), QString::number(duasVezes), duasVezes == 0, Primeiros(errosBaixa));
        linha(QStringLiteral("  slips settled = the files' counts, each with one fee row and entry"),
              QStringLiteral("%1 (files %2)").arg(retBaixados).arg(baixadosArquivos), QStringLiteral("%1 (%2 open)").arg(baixados).arg(abertos),
              fora == 0 && baixados == retBaixados && baixadosArquivos <= retBaixados && baixados > 0);
        linha(QStringLiteral("  runs that ended without reading their file"), QStringLiteral("0"), QString::number(semRetorno), semRetorno == 0);
    }

    // ---- supplier payments ----------------------------------------------------------------------------
    // Every entry the server PC left to pay is paid once: one payment links it, concluded, with one
    // "DIN" part of the entry's value and that part's one ledger mirror; no payment of the
    // supplier is left without an entry (a loser cancels the one it made). One winner per entry in
    // the files, or none where a killed run was cut short paying it; every loser told only that
    // the entry is no longer "EM ABERTO".
    void confereEntradasFornec()
    {
        const TCorrida corrida = LeCorrida(m_rodadas, QStringLiteral("paga-entrada"), m_entradasFornec.size(), QStringLiteral("entry"),
                                           [&](const TSalva& s) { return s.sMensagens.contains(RecusaEntradaFornec()); });
        int pagas = 0, umVencedor = 0;
        QStringList erros, errosVenc;
        QSet<int> fornecedores;
        for (const TEntradaFornecSalva& e : m_entradasFornec) {
            fornecedores.insert(e.iFor);
            const QString quem = QStringLiteral("entry %1").arg(e.iCod);
            QSqlQuery q = consulta(QStringLiteral(
                                       "SELECT N.CM_STA_TUS, (SELECT COUNT(*) FROM TAB_CTR_NF_PGT_FORNEC L WHERE L.CM_COD_NF = N.CM_COD_NF), "
                                       "(SELECT COUNT(*) FROM TAB_CTR_NF_PGT_FORNEC L JOIN TAB_PGT_FORNEC P ON P.CM_COD_PGT_FOR = L.CM_COD_PGT_FOR "
                                       " JOIN TAB_FOR_PGT_FORNEC F ON F.CM_COD_PGT_FOR = P.CM_COD_PGT_FOR "
                                       " WHERE L.CM_COD_NF = N.CM_COD_NF AND F.CM_FORMA = 'DIN' AND F.CM_VAL_PGT = N.CM_VAL_NF "
                                       " AND P.CM_STA_TUS IN ('FATURADA', 'QUITADA') "
                                       " AND (SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_PGT_FOR = F.CM_COD_FOR_PGT) = 1) "
                                       "FROM TAB_CAD_NF N WHERE N.CM_COD_NF = ?"),
                                   {e.iCod});
            if (!q.next()) {
                erros << quem + QStringLiteral(" is gone");
                continue;
            }
            const QString st = q.value(0).toString().trimmed();
            const int links = q.value(1).toInt(), partes = q.value(2).toInt();
            q.finish();
            if ((st == QLatin1String("QUITADA") || st == QLatin1String("FATURADA")) && links == 1 && partes == 1)
                ++pagas;
            else
                erros << QStringLiteral("%1: \"%2\", %3 payments, %4 cash parts of its value with one mirror").arg(quem, st).arg(links).arg(partes);
            if (corrida.UmVencedor(e.iCod))
                ++umVencedor;
            else
                errosVenc << corrida.ErroVencedor(quem, e.iCod);
        }
        int vazios = 0;
        for (int iFor : fornecedores) {
            QSqlQuery v = consulta(QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_FORNEC P WHERE P.CM_COD_FOR = ? AND NOT EXISTS "
                                                  "(SELECT 1 FROM TAB_CTR_NF_PGT_FORNEC L WHERE L.CM_COD_PGT_FOR = P.CM_COD_PGT_FOR)"),
                                   {iFor});
            if (v.next())
                vazios += v.value(0).toInt();
        }
        const int total = m_entradasFornec.size();
        const QString n = QString::number(total);
        linha(QStringLiteral("supplier entries paid, each once"), n, QString::number(pagas), pagas == total && total > 0, Primeiros(erros));
        linha(QStringLiteral("  one winner per entry in the files"), n, QString::number(umVencedor), umVencedor == total, Primeiros(errosVenc));
        linha(QStringLiteral("  losers told nothing but that it is no longer open"), QStringLiteral("0"), QString::number(corrida.outras),
              corrida.outras == 0, QStringLiteral("%1 lost; %2").arg(corrida.perdidas).arg(Primeiros(corrida.errosOutras)));
        linha(QStringLiteral("  payments left without an entry"), QStringLiteral("0"), QString::number(vazios), vazios == 0);
        linha(QStringLiteral("  runs that ended without trying every entry"), QStringLiteral("0"), QString::number(corrida.rodadasIncompletas),
              corrida.rodadasIncompletas == 0);
    }

    // ---- supplier XML imports ---------------------------------------------------------------------
    // Every invoice a run tried to import is one entry of its access key with all its items when
    // the file told it entered (the entry the file names), none when it was refused, and whole or
    // none where a kill cut it short; no key entered twice, nor an entry of the bench supplier
    // that no file tried; every run that ended tried all its invoices; and each station's staged
    // rows of TAB_ITE_XML are the items of one invoice of its own, whole.
    void confereImportacoes()
    {
        const QString tipo = QStringLiteral("importa");
        QHash<QString, QString> entradaDita;
        for (const TRodada& r : m_rodadas)
            for (const TSalva& s : r.salvas)
                if (s.sTipo == tipo && s.sResultado == QLatin1String("OK"))
                    entradaDita.insert(s.sId, s.sExtra);
        const QSet<QString> chaves = m_tentados.value(tipo);
        const QSet<QString> noAr = m_noAr.value(tipo);
        int inteiras = 0;
        QStringList erros;
        for (const QString& chave : chaves) {
            QSqlQuery q = consulta(QStringLiteral("SELECT N.CM_COD_NF, (SELECT COUNT(*) FROM TAB_ITE_NF I WHERE I.CM_COD_NF = N.CM_COD_NF) "
                                                  "FROM TAB_CAD_NF N WHERE N.CM_CHV_NFE = ?"),
                                   {chave});
            QList<QPair<QString, int>> entradas;
            while (q.next())
                entradas << qMakePair(q.value(0).toString(), q.value(1).toInt());
            q.finish();
            const bool inteira = entradas.size() == 1 && entradas.at(0).second == kItensXml;
            bool bom = false;
            if (entradaDita.contains(chave))
                bom = inteira && entradas.at(0).first == entradaDita.value(chave);
            else
                bom = entradas.isEmpty() || (noAr.contains(chave) && inteira);
            if (bom)
                ++inteiras;
            else
                erros << QStringLiteral("%1: %2 entries%3").arg(chave).arg(entradas.size())
                             .arg(entradas.isEmpty() ? QString() : QStringLiteral(", %1 lines").arg(entradas.at(0).second));
        }
        const QString prefixo = QStringLiteral("432411") + kCnpjXml + QLatin1Char('%');
        QSqlQuery c = consulta(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CM_CHV_NFE) FROM TAB_CAD_NF WHERE CM_CHV_NFE LIKE ?"), {prefixo});
        const int entradasXml = c.next() ? c.value(0).toInt() : -1;
        const int chavesXml = entradasXml >= 0 ? c.value(1).toInt() : -1;
        c.finish();
        int semArquivo = 0;
        {
            QSqlQuery e = consulta(QStringLiteral("SELECT DISTINCT CM_CHV_NFE FROM TAB_CAD_NF WHERE CM_CHV_NFE LIKE ?"), {prefixo});
            while (e.next())
                if (!chaves.contains(e.value(0).toString().trimmed()))
                    ++semArquivo;
        }
        int incompletas = 0;
        for (const TRodada& r : m_rodadas) {
            if (!r.bFim)
                continue;
            QSet<QString> tentadas;
            for (const TSalva& s : r.salvas)
                if (s.sTipo == tipo)
                    tentadas.insert(s.sId);
            if (tentadas.size() != kImportacoesXml)
                ++incompletas;
        }
        // The staged rows, per station: one invoice of one station each, whole.
        QMap<QString, QStringList> porEstacao;
        {
            QSqlQuery s = consulta(QStringLiteral("SELECT CM_ESTACAO, CM_COD_PROD FROM TAB_ITE_XML ORDER BY CM_ESTACAO, CM_NUM_ITE_XML"));
            while (s.next())
                porEstacao[s.value(0).toString().trimmed()] << s.value(1).toString().trimmed();
        }
        int estacoesInteiras = 0;
        QSet<int> donos;
        QStringList errosEstagio;
        static const QRegularExpression re(QStringLiteral("^XML-K(\\d+)-R(\\d+)-J(\\d+)-I1$"));
        for (auto it = porEstacao.cbegin(); it != porEstacao.cend(); ++it) {
            const QRegularExpressionMatch m = re.match(it.value().value(0));
            const int k = m.hasMatch() ? m.captured(1).toInt() : -1;
            if (m.hasMatch() && it.value() == CodigosXml(k, m.captured(2).toInt(), m.captured(3).toInt()) && !donos.contains(k)) {
                ++estacoesInteiras;
                donos.insert(k);
            } else {
                errosEstagio << QStringLiteral("%1: %2").arg(it.key(), it.value().join(QLatin1Char(' ')));
            }
        }
        const QString n = QString::number(chaves.size());
        linha(QStringLiteral("supplier XMLs imported, one whole entry each"), n, QString::number(inteiras),
              inteiras == chaves.size() && !chaves.isEmpty(), Primeiros(erros, QStringLiteral("%1 told entered").arg(entradaDita.size())));
        linha(QStringLiteral("  access keys entered twice"), QStringLiteral("0"), QString::number(entradasXml - chavesXml),
              entradasXml >= 0 && entradasXml == chavesXml);
        linha(QStringLiteral("  entries of the supplier no file tried"), QStringLiteral("0"), QString::number(semArquivo), semArquivo == 0);
        linha(QStringLiteral("  runs that ended without trying every XML"), QStringLiteral("0"), QString::number(incompletas),
              incompletas == 0);
        linha(QStringLiteral("  stations whose staged rows are one XML of their own"), QString::number(kEstacaoMorta),
              QString::number(estacoesInteiras), estacoesInteiras == kEstacaoMorta && errosEstagio.isEmpty(), Primeiros(errosEstagio));
    }

    // ---- walk-in service budgets ------------------------------------------------------------------
    // Every walk-in budget the server PC saved became one numbered order (the duplicate check
    // above spans every order) of exactly one new customer, registered with the name and CPF as
    // typed and the conversion's note, its representative of that name, the typed vehicle his now,
    // its line the order's, its one mark and its payment control = its total. One winner per
    // budget across the files, or none where a killed run was cut short turning it (then the
    // database says who won); every loser told the converted budget's notice alone, and every
    // run that ended tried every budget.
    void confereAvulsos()
    {
        const TCorrida corrida = LeCorrida(m_rodadas, QStringLiteral("efetiva"), m_avulsos.size(), QStringLiteral("walk-in budget"), [](const TSalva& s) {
            return s.sMensagens.endsWith(QStringLiteral("Aviso: ") + RecusaAvulso());
        });
        int convertidos = 0, umCliente = 0, linhasOk = 0, controleOk = 0, umVencedor = 0, numerosOk = 0;
        QStringList errosConv, errosCli, errosLinhas, errosControle, errosVenc, errosNum;
        for (const TAvulsoSalvo& a : m_avulsos) {
            const QString quem = QStringLiteral("walk-in budget %1 (key %2)").arg(a.iNumero).arg(a.iCod);
            QSqlQuery q = consulta(QStringLiteral("SELECT O.CM_TIP, O.CM_NUM_OS, O.CM_COD_CLI, O.CM_CTR_VEC, O.CM_VAL_TOT, "
                                                  "(SELECT COUNT(*) FROM TAB_CTR_EFT E WHERE E.CM_COD_OS = O.CM_COD_OS) "
                                                  "FROM TAB_CAD_OS O WHERE O.CM_COD_OS = ?"),
                                   {a.iCod});
            if (!q.next()) {
                errosConv << quem + QStringLiteral(" is gone");
                continue;
            }
            const QString tipo = q.value(0).toString().trimmed();
            const qint64 numero = q.value(1).toLongLong();
            const int cli = q.value(2).toInt(), ctr = q.value(3).toInt(), marcas = q.value(5).toInt();
            const qint64 total = centavos(q.value(4));
            q.finish();
            if (tipo == QLatin1String("OS") && numero > 0 && marcas == 1)
                ++convertidos;
            else
                errosConv << QStringLiteral("%1 is %2 number %3, %4 marks").arg(quem, tipo).arg(numero).arg(marcas);
            // Exactly one customer of the typed name, and of the typed CPF: the order's, as typed.
            QStringList achados;
            QSqlQuery c = consulta(QStringLiteral("SELECT C.CM_COD_CLI, C.CM_RAZ_SOC, C.CM_CNPJ_CLI, C.CM_OBS, "
                                                  "(SELECT COUNT(*) FROM TAB_CAD_REP R WHERE R.CM_COD_CLI = C.CM_COD_CLI AND R.CM_NOM_REP = C.CM_RAZ_SOC) "
                                                  "FROM TAB_CAD_CLI C WHERE C.CM_RAZ_SOC = ? OR C.CM_CNPJ_CLI = ?"),
                                   {NomeAvulso(a.i), CpfAvulso(a.i)});
            while (c.next())
                achados << QStringLiteral("%1|%2|%3|%4|%5")
                               .arg(c.value(0).toInt())
                               .arg(c.value(1).toString(), c.value(2).toString(), c.value(3).toString())
                               .arg(c.value(4).toInt());
            c.finish();
            const QString devido = QStringLiteral("%1|%2|%3|%4|1").arg(cli).arg(NomeAvulso(a.i), CpfAvulso(a.i), ObsAvulso());
            if (achados == QStringList{devido})
                ++umCliente;
            else
                errosCli << QStringLiteral("%1: %2, not %3").arg(quem, achados.join(QStringLiteral(", ")), devido);
            // The typed vehicle handed over, the line the order's and numbered.
            QSqlQuery l = consulta(QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_CTR_CLI_VEC V WHERE V.CM_COD_CTR = ? AND V.CM_COD_CLI = ? "
                                                  "AND V.CM_NUM_ORC IS NULL AND V.CM_PLC_VEC = ?), "
                                                  "(SELECT COUNT(*) FROM TAB_PEC_OS P WHERE P.CM_COD_OS = ?), "
                                                  "(SELECT COUNT(*) FROM TAB_PEC_OS P JOIN TAB_CAD_PROD D ON D.CM_COD_EST = P.CM_COD_EST "
                                                  "WHERE P.CM_COD_OS = ? AND P.CM_TIP = 'OS' AND P.CM_NUM_OS = ? AND D.CM_COD_AUT = ? "
                                                  "AND P.CM_QTD_POS = ?) FROM RDB$DATABASE"),
                                   {ctr, cli, PlacaAvulso(a.i), a.iCod, a.iCod, numero, kCodigoComum, kQtdAvulso});
            l.next();
            const int veiculo = l.value(0).toInt(), linhas = l.value(1).toInt(), certas = l.value(2).toInt();
            l.finish();
            if (veiculo == 1 && linhas == 1 && certas == 1)
                ++linhasOk;
            else
                errosLinhas << QStringLiteral("%1: vehicle %2, %3 lines, %4 as the order's").arg(quem).arg(veiculo).arg(linhas).arg(certas);
            QList<qint64> pagamentos;
            QSqlQuery p = consulta(QStringLiteral("SELECT CM_VAL_TOT FROM TAB_CTR_PGT WHERE CM_COD_OS = ?"), {a.iCod});
            while (p.next())
                pagamentos << centavos(p.value(0));
            p.finish();
            if (pagamentos == QList<qint64>{total} && total == centavos(kPrecoComum * kQtdAvulso))
                ++controleOk;
            else
                errosControle << QStringLiteral("%1: total %2, %3 payment rows").arg(quem).arg(total / 100.0).arg(pagamentos.size());
            if (corrida.UmVencedor(a.iCod))
                ++umVencedor;
            else
                errosVenc << corrida.ErroVencedor(quem, a.iCod);
            const QString contado = corrida.contado.value(a.iCod);
            if (contado.isEmpty() || contado == QStringLiteral("%1:%2").arg(a.iCod).arg(numero))
                ++numerosOk;
            else
                errosNum << QStringLiteral("%1 is order %2, its winner told %3").arg(quem).arg(numero).arg(contado);
        }
        const int total = m_avulsos.size();
        const QString n = QString::number(total);
        linha(QStringLiteral("walk-in budgets turned into one numbered order each"), n, QString::number(convertidos),
              convertidos == total && total > 0, Primeiros(errosConv));
        linha(QStringLiteral("  each of one new customer, as typed, with its note"), n, QString::number(umCliente), umCliente == total,
              Primeiros(errosCli, QStringLiteral("and his representative")));
        linha(QStringLiteral("  the typed vehicle his, the line the order's"), n, QString::number(linhasOk), linhasOk == total,
              Primeiros(errosLinhas));
        linha(QStringLiteral("  one payment-control row = the order's total"), n, QString::number(controleOk), controleOk == total,
              Primeiros(errosControle, QStringLiteral("in cents")));
        linha(QStringLiteral("  one winner per budget in the files (or a killed one)"), n, QString::number(umVencedor),
              umVencedor == total,
              Primeiros(errosVenc, QStringLiteral("%1 won by a run killed before it wrote so").arg(total - corrida.vencedores.size())));
        linha(QStringLiteral("  turned into the order number its winner told"), n, QString::number(numerosOk), numerosOk == total,
              Primeiros(errosNum));
        linha(QStringLiteral("  turns lost to another station (its notice alone)"), QStringLiteral("-"), QString::number(corrida.perdidas), true);
        linha(QStringLiteral("  turns refused otherwise"), QStringLiteral("0"), QString::number(corrida.outras), corrida.outras == 0);
        linha(QStringLiteral("  runs that ended without trying every budget"), QStringLiteral("0"), QString::number(corrida.rodadasIncompletas),
              corrida.rodadasIncompletas == 0);
        const auto [mortas, ganhasNoCorte] = mortasNaCorrida(QStringLiteral("efetiva"), corrida);
        linha(QStringLiteral("station 5: runs killed while turning a budget"), QStringLiteral("-"), QString::number(mortas), true,
              QStringLiteral("%1 of those budgets turned by the killed run (no file won them)").arg(ganhasNoCorte));
    }

    // ---- customers' portfolios -----------------------------------------------------------------
    // Every portfolio received once: each of its sales an item of exactly one invoice and
    // "FATURADA", one invoice for the customer holding all of them at their total, the winner's
    // file naming that invoice (none only where a killed run was cut short receiving it), every
    // other try lost with nothing written, and every run that ended tried every portfolio.
    void confereCarteiras()
    {
        const TCorrida corrida = LeCorrida(m_rodadas, QStringLiteral("carteira"), m_carteiras.size(), QStringLiteral("portfolio"),
                                           [](const TSalva&) { return true; });
        int umaFatura = 0, itensOk = 0, umVencedor = 0;
        QStringList errosFat, errosItens, errosVenc;
        for (const TCarteiraSalva& c : m_carteiras) {
            const QString quem = QStringLiteral("portfolio of customer %1").arg(c.iCli);
            QSqlQuery f = consulta(QStringLiteral("SELECT CM_COD_FATURA, CM_STA_TUS, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_CLI = ?"),
                                   {c.iCli});
            QList<int> faturas;
            qint64 iTotalFatura = 0;
            while (f.next()) {
                faturas << f.value(0).toInt();
                iTotalFatura = centavos(f.value(2));
            }
            if (faturas.size() == 1)
                ++umaFatura;
            else
                errosFat << QStringLiteral("%1: %2 invoices").arg(quem).arg(faturas.size());
            int bons = 0;
            qint64 iTotalVendas = 0;
            for (int v : c.vendas) {
                QSqlQuery i = consulta(QStringLiteral("SELECT V.CM_STA_TUS, V.CM_VAL_TOT, (SELECT COUNT(*) FROM TAB_ITENS_FATURA I "
                                                      "WHERE I.CM_COD_VND = V.CM_COD_VND), (SELECT FIRST 1 I.CM_COD_FATURA FROM "
                                                      "TAB_ITENS_FATURA I WHERE I.CM_COD_VND = V.CM_COD_VND) FROM TAB_VND_BAL V "
                                                      "WHERE V.CM_COD_VND = ?"),
                                       {v});
                if (!i.next()) {
                    errosItens << QStringLiteral("sale %1 is gone").arg(v);
                    continue;
                }
                iTotalVendas += centavos(i.value(1));
                if (i.value(0).toString().trimmed() == QLatin1String("FATURADA") && i.value(2).toInt() == 1 && faturas.size() == 1
                    && i.value(3).toInt() == faturas.first())
                    ++bons;
                else
                    errosItens << QStringLiteral("sale %1: %2, in %3 invoices").arg(v).arg(i.value(0).toString().trimmed()).arg(i.value(2).toInt());
            }
            if (bons == c.vendas.size() && iTotalFatura == iTotalVendas)
                ++itensOk;
            else if (bons == c.vendas.size())
                errosItens << QStringLiteral("%1: invoice total %2 for sales of %3 cents").arg(quem).arg(iTotalFatura).arg(iTotalVendas);
            const int n = corrida.vencedores.value(c.iCli);
            const bool semVencedorOk = n == 0 && corrida.noAr.contains(c.iCli);
            if ((n == 1 && faturas.size() == 1 && corrida.contado.value(c.iCli) == QString::number(faturas.first())) || semVencedorOk)
                ++umVencedor;
            else
                errosVenc << QStringLiteral("%1: %2 winners in the files").arg(quem).arg(n);
        }
        const QString total = QString::number(m_carteiras.size());
        linha(QStringLiteral("customers' portfolios received with one invoice each"), total, QString::number(umaFatura),
              umaFatura == m_carteiras.size(), Primeiros(errosFat));
        linha(QStringLiteral("  each sale an item of that invoice alone, its total the sales'"), total, QString::number(itensOk),
              itensOk == m_carteiras.size(), Primeiros(errosItens));
        linha(QStringLiteral("  one winner in the files, naming that invoice"), total, QString::number(umVencedor),
              umVencedor == m_carteiras.size(), Primeiros(errosVenc));
        linha(QStringLiteral("  receipts lost to another station (nothing written)"), QStringLiteral("-"), QString::number(corrida.perdidas), true);
        linha(QStringLiteral("  receipts refused otherwise"), QStringLiteral("0"), QString::number(corrida.outras), corrida.outras == 0);
        linha(QStringLiteral("  runs that ended without trying every portfolio"), QStringLiteral("0"), QString::number(corrida.rodadasIncompletas),
              corrida.rodadasIncompletas == 0);
    }

    // ---- the cash ------------------------------------------------------------------------------
    // The orders' way through the cash against the files, and the receiving's rows against each
    // other: every payment's finance entry, every concluded payment's one movement and the
    // change's, no invoice left half concluded, each cash day's totals the sum of its rows, and
    // each concluded order's status by what is still open.
    void confereCaixa()
    {
        // Orders with their invoices, by plate.
        struct TFaturaOrdem {
            int iCod = 0;
            QString sStatus;
            qint64 iNumero = 0, iTroco = 0;
        };
        QHash<QString, QString> statusOs;
        QHash<QString, QList<TFaturaOrdem>> faturasOs;
        QHash<int, QString> placaDaFatura;
        {
            QSqlQuery q = consulta(QStringLiteral(
                "SELECT O.CM_PLC_VEC, O.CM_STA_TUS, F.CM_COD_FATURA, F.CM_STA_TUS, COALESCE(F.CM_NUM_ERO, 0), F.CM_TROCO_DIN "
                "FROM TAB_CAD_OS O LEFT JOIN TAB_ITENS_FATURA I ON I.CM_COD_OS = O.CM_COD_OS "
                "LEFT JOIN TAB_FATURA F ON F.CM_COD_FATURA = I.CM_COD_FATURA "
                "WHERE O.CM_TIP = 'OS' AND O.CM_NUM_OS IS NOT NULL ORDER BY O.CM_COD_OS, F.CM_COD_FATURA"));
            while (q.next()) {
                const QString placa = q.value(0).toString();
                statusOs.insert(placa, q.value(1).toString().trimmed());
                if (q.value(2).isNull())
                    continue;
                TFaturaOrdem f{q.value(2).toInt(), q.value(3).toString().trimmed(), q.value(4).toLongLong(), centavos(q.value(5))};
                faturasOs[placa].append(f);
                placaDaFatura.insert(f.iCod, placa);
            }
        }
        {
            // The numbered sales with their invoices, by their ids.
            QSqlQuery q = consulta(QStringLiteral(
                "SELECT V.CM_COD_VND, V.CM_STA_TUS, F.CM_COD_FATURA, F.CM_STA_TUS, COALESCE(F.CM_NUM_ERO, 0), F.CM_TROCO_DIN "
                "FROM TAB_VND_BAL V LEFT JOIN TAB_ITENS_FATURA I ON I.CM_COD_VND = V.CM_COD_VND "
                "LEFT JOIN TAB_FATURA F ON F.CM_COD_FATURA = I.CM_COD_FATURA "
                "WHERE V.CM_TIPO = 'VENDA' AND V.CM_NUM_ORC IS NOT NULL ORDER BY V.CM_COD_VND, F.CM_COD_FATURA"));
            while (q.next()) {
                if (m_vendasCarteira.contains(q.value(0).toInt()))
                    continue; // its invoice is the portfolio's (confereCarteiras)
                const QString id = idDaVenda(q.value(0).toInt());
                statusOs.insert(id, q.value(1).toString().trimmed());
                if (q.value(2).isNull())
                    continue;
                TFaturaOrdem f{q.value(2).toInt(), q.value(3).toString().trimmed(), q.value(4).toLongLong(), centavos(q.value(5))};
                faturasOs[id].append(f);
                placaDaFatura.insert(f.iCod, id);
            }
        }
        QHash<int, TFaturaOrdem> faturas;
        {
            // Every invoice, an order's or not (none should be without its order here).
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_COD_FATURA, CM_STA_TUS, COALESCE(CM_NUM_ERO, 0), CM_TROCO_DIN FROM TAB_FATURA"));
            while (q.next())
                if (!m_faturasCheques.contains(q.value(0).toInt())) // the cheques' own, checked on their own
                    faturas.insert(q.value(0).toInt(),
                                   {q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toLongLong(), centavos(q.value(3))});
        }

        QHash<QString, int> enviadas, faturadas, recebendo, concluidas;
        for (auto it = statusOs.cbegin(); it != statusOs.cend(); ++it) {
            const QString& st = it.value();
            if (st == QLatin1String("CAIXA") || st == QLatin1String("FATURADA") || st == QLatin1String("QUITADA"))
                enviadas[it.key()] += 1;
            for (const TFaturaOrdem& f : faturasOs.value(it.key())) {
                faturadas[it.key()] += 1;
                if (f.sStatus == QLatin1String("RC") || f.sStatus == QLatin1String("EM"))
                    recebendo[it.key()] += 1;
                if (f.sStatus == QLatin1String("EM"))
                    concluidas[it.key()] += 1;
            }
        }
        confronta(QStringLiteral("orders and sales sent to the cash (one per plate or sale)"), QStringLiteral("caixa"), enviadas);
        confronta(QStringLiteral("invoices made at the cash (one per plate or sale)"), QStringLiteral("fatura"), faturadas);
        confronta(QStringLiteral("  of them set to receiving (\"RC\" or on)"), QStringLiteral("recebe"), recebendo);
        confronta(QStringLiteral("  of them concluded (\"EM\")"), QStringLiteral("conclui"), concluidas);
        int trocadas = 0;
        for (auto it = m_concluidas.cbegin(); it != m_concluidas.cend(); ++it) {
            bool achou = false;
            for (const TFaturaOrdem& f : faturasOs.value(it.key()))
                achou = achou || it.value() == QStringLiteral("%1:%2").arg(f.iCod).arg(f.iNumero);
            trocadas += achou ? 0 : 1;
        }
        linha(QStringLiteral("  invoices stored under the key and number concluded"), QString::number(m_concluidas.size()),
              QString::number(m_concluidas.size() - trocadas), trocadas == 0);
        int numerosRepetidos = 0;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_NUM_ERO, COUNT(*) FROM TAB_FATURA WHERE CM_NUM_ERO > 0 "
                                                  "GROUP BY CM_NUM_ERO HAVING COUNT(*) > 1"));
            while (q.next())
                numerosRepetidos += q.value(1).toInt() - 1;
        }
        linha(QStringLiteral("  duplicate invoice numbers"), QStringLiteral("0"), QString::number(numerosRepetidos), numerosRepetidos == 0);

        // Payments with their finance entries and movements.
        struct TPagamento {
            int iCod = 0, iFatura = 0, iDia = 0, iCxa = 0;
            QString sTipo, sPlaca;
            qint64 iValor = 0, iTroco = 0, iCartao = 0;
            bool bProcessado = false, bBaixado = false;
            int iContas = 0;
            qint64 iConta = 0;
            int iMovimentos = 0;
            QString sMovTipo;
            qint64 iMovValor = 0;
            int iMovOutroDia = 0;     // its movements on another day than its own (a closing hands cards off the register)
            bool bDiaFechado = false; // its day is closed
        };
        QList<TPagamento> pagamentos;
        {
            QSqlQuery q = consulta(QStringLiteral(
                "SELECT P.CM_COD_PGT, P.CM_COD_FATURA, P.CM_TIP_PGT, P.CM_VAL_PGT, P.CM_TROCO, P.CM_VAL_CARD, P.CM_PRO_CES, "
                "P.CM_BAX_PGT, P.CM_COD_DIA_CAIXA, P.CM_COD_CXA, "
                "(SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_PGT = P.CM_COD_PGT), "
                "(SELECT FIRST 1 C.CM_VALOR FROM TAB_CONTAS C WHERE C.CM_COD_PGT = P.CM_COD_PGT), "
                "(SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA M WHERE M.CM_COD_PGT = P.CM_COD_PGT), "
                "(SELECT FIRST 1 M.CM_TIPO FROM TAB_MOVIMENTO_CAIXA M WHERE M.CM_COD_PGT = P.CM_COD_PGT), "
                "(SELECT FIRST 1 M.CM_VALOR FROM TAB_MOVIMENTO_CAIXA M WHERE M.CM_COD_PGT = P.CM_COD_PGT), "
                "(SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA M WHERE M.CM_COD_PGT = P.CM_COD_PGT "
                "AND M.CM_COD_DIA_CXA <> P.CM_COD_DIA_CAIXA), "
                "(SELECT D.CM_STA_TUS FROM TAB_DIA_CXA D WHERE D.CM_COD_DIA_CXA = P.CM_COD_DIA_CAIXA) "
                "FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA > 0"));
            while (q.next()) {
                TPagamento p;
                p.iCod = q.value(0).toInt();
                p.iFatura = q.value(1).toInt();
                p.sTipo = q.value(2).toString().trimmed();
                p.iValor = centavos(q.value(3));
                p.iTroco = centavos(q.value(4));
                p.iCartao = centavos(q.value(5));
                p.bProcessado = q.value(6).toString().trimmed() == QLatin1String("S");
                p.bBaixado = q.value(7).toString().trimmed() == QLatin1String("S");
                p.iDia = q.value(8).toInt();
                p.iCxa = q.value(9).toInt();
                p.iContas = q.value(10).toInt();
                p.iConta = centavos(q.value(11));
                p.iMovimentos = q.value(12).toInt();
                p.sMovTipo = q.value(13).toString().trimmed();
                p.iMovValor = centavos(q.value(14));
                p.iMovOutroDia = q.value(15).toInt();
                p.bDiaFechado = q.value(16).toString().trimmed() == QLatin1String("FECHADO");
                p.sPlaca = placaDaFatura.value(p.iFatura);
                if (!m_faturasCheques.contains(p.iFatura))
                    pagamentos.append(p);
            }
        }
        static const QStringList comMovimento{QStringLiteral("DIN"), QStringLiteral("CAR"), QStringLiteral("CHQ"),
                                              QStringLiteral("BLT"), QStringLiteral("DEP")};
        QHash<QString, int> pagamentosPorId;
        int lancaveis = 0, comUmaConta = 0, valoresOk = 0, semFluxoComConta = 0;
        int processados = 0, comUmMovimento = 0, naoProcessadosComMov = 0, processadosFora = 0;
        QStringList erros;
        for (const TPagamento& p : pagamentos) {
            pagamentosPorId[p.sPlaca + QLatin1Char(':') + p.sTipo] += 1;
            if (p.sTipo == QLatin1String("VAL") || p.sTipo == QLatin1String("PRV")) {
                semFluxoComConta += p.iContas > 0 ? 1 : 0;
            } else {
                ++lancaveis;
                if (p.iContas == 1)
                    ++comUmaConta;
                else if (erros.size() < 3)
                    erros << QStringLiteral("payment %1 (%2) has %3 entries").arg(p.iCod).arg(p.sTipo).arg(p.iContas);
                // The entry's amount: cash less the change handed back, a card net of its fee.
                const qint64 esperado = p.sTipo == QLatin1String("DIN")   ? p.iValor - p.iTroco
                                        : p.sTipo == QLatin1String("CAR") ? p.iCartao
                                                                          : p.iValor;
                valoresOk += p.iContas == 1 && p.iConta == esperado ? 1 : 0;
            }
            if (p.bProcessado && comMovimento.contains(p.sTipo)) {
                ++processados;
                if (p.iMovimentos == 1 && p.sMovTipo == p.sTipo && p.iMovValor == p.iValor)
                    ++comUmMovimento;
            }
            if (!p.bProcessado && p.iMovimentos > 0)
                ++naoProcessadosComMov;
            if (p.bProcessado && faturas.value(p.iFatura).sStatus != QLatin1String("EM"))
                ++processadosFora;
        }
        confronta(QStringLiteral("payment rows (one per plate and kind)"), QStringLiteral("pagamento"), pagamentosPorId);
        linha(QStringLiteral("payments with exactly one finance entry (not VAL/PRV)"), QString::number(lancaveis),
              QString::number(comUmaConta), comUmaConta == lancaveis, erros.join(QStringLiteral("; ")));
        linha(QStringLiteral("  entries = their payments (cash less change, card net)"), QString::number(lancaveis),
              QString::number(valoresOk), valoresOk == lancaveis, QStringLiteral("in cents"));
        linha(QStringLiteral("  vouchers and planned payments with an entry"), QStringLiteral("0"), QString::number(semFluxoComConta),
              semFluxoComConta == 0);
        linha(QStringLiteral("processed payments with one movement of their kind/value"), QString::number(processados),
              QString::number(comUmMovimento), comUmMovimento == processados);
        linha(QStringLiteral("  unprocessed payments with a movement"), QStringLiteral("0"), QString::number(naoProcessadosComMov),
              naoProcessadosComMov == 0);

        // Movements by plate and kind, and those of no concluded invoice.
        QHash<QString, int> movimentosPorId;
        QHash<int, int> dtrPorFatura;
        QHash<int, qint64> dtrValor;
        int movimentosFora = 0;
        {
            // The closings' bleeds belong to no invoice.
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_TIPO, CM_COD_FATURA, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA > 0"));
            while (q.next()) {
                const QString tipo = q.value(0).toString().trimmed();
                const int fat = q.value(1).toInt();
                movimentosPorId[placaDaFatura.value(fat) + QLatin1Char(':') + tipo] += 1;
                if (faturas.value(fat).sStatus != QLatin1String("EM"))
                    ++movimentosFora;
                if (tipo == QLatin1String("DTR")) {
                    dtrPorFatura[fat] += 1;
                    dtrValor[fat] += centavos(q.value(2));
                }
            }
        }
        confronta(QStringLiteral("cash movements (one per plate and kind)"), QStringLiteral("movimento"), movimentosPorId);

        // Invoices half done, and the change of the concluded ones.
        QHash<int, int> trocos;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_COD_FATURA, SUM(CM_VALOR) FROM TAB_TROCO GROUP BY CM_COD_FATURA"));
            while (q.next())
                trocos.insert(q.value(0).toInt(), int(centavos(q.value(1))));
        }
        QHash<int, int> naoProcessadas;
        for (const TPagamento& p : pagamentos)
            if (!p.bProcessado && p.sTipo != QLatin1String("PRV"))
                naoProcessadas[p.iFatura] += 1;
        int emSemNumero = 0, emComPendentes = 0, abertasComNumero = 0, emitidas = 0, trocoOk = 0;
        for (const TFaturaOrdem& f : faturas) {
            if (f.sStatus == QLatin1String("EM")) {
                ++emitidas;
                emSemNumero += f.iNumero <= 0 ? 1 : 0;
                emComPendentes += naoProcessadas.value(f.iCod) > 0 ? 1 : 0;
                const bool ok = f.iTroco > 0
                                    ? dtrPorFatura.value(f.iCod) == 1 && dtrValor.value(f.iCod) == f.iTroco && trocos.value(f.iCod) == f.iTroco
                                    : dtrPorFatura.value(f.iCod) == 0 && trocos.value(f.iCod) == 0;
                trocoOk += ok ? 1 : 0;
            } else {
                abertasComNumero += f.iNumero > 0 ? 1 : 0;
            }
        }
        const int meiaFeita = emSemNumero + emComPendentes + abertasComNumero + processadosFora + movimentosFora;
        linha(QStringLiteral("invoices half done"), QStringLiteral("0"), QString::number(meiaFeita), meiaFeita == 0,
              QStringLiteral("EM without number %1, EM with unprocessed %2, not EM: numbered %3, processed payments %4, "
                             "movements %5")
                  .arg(emSemNumero)
                  .arg(emComPendentes)
                  .arg(abertasComNumero)
                  .arg(processadosFora)
                  .arg(movimentosFora));
        linha(QStringLiteral("concluded invoices with their change (DTR, TAB_TROCO) or none"), QString::number(emitidas),
              QString::number(trocoOk), trocoOk == emitidas);

        // The days closed while the stations received: a closed day takes no payment it did not
        // count (every payment on it has its movement there), what was in flight landed whole on
        // one day (a payment's movement on the payment's own day), and no invoice a
        // station went on to conclude was left in receiving.
        int noDiaFechado = 0, outroDia = 0, presas = 0;
        QSet<int> faturasComPagamento;
        for (const TPagamento& p : pagamentos) {
            faturasComPagamento.insert(p.iFatura);
            if (!comMovimento.contains(p.sTipo))
                continue;
            if (p.bDiaFechado && (p.iMovimentos == 0 || p.iMovOutroDia > 0))
                ++noDiaFechado;
            if (p.iMovOutroDia > 0)
                ++outroDia;
        }
        for (const int iFat : faturasComPagamento) {
            const QString placa = placaDaFatura.value(iFat);
            if (faturas.value(iFat).sStatus != QLatin1String("EM") && m_tentados.value(QStringLiteral("conclui")).contains(placa)
                && !m_noAr.value(QStringLiteral("conclui")).contains(placa))
                ++presas;
        }
        linha(QStringLiteral("payments on a closed day that it did not count"), QStringLiteral("0"), QString::number(noDiaFechado),
              noDiaFechado == 0, QStringLiteral("no movement on their day"));
        linha(QStringLiteral("invoices left in receiving after their conclusion"), QStringLiteral("0"), QString::number(presas),
              presas == 0);
        linha(QStringLiteral("payments whose movement is on another day"), QStringLiteral("0"), QString::number(outroDia), outroDia == 0);
        int recusasDia = 0;
        QStringList porTipo;
        for (auto it = m_recusasDia.cbegin(); it != m_recusasDia.cend(); ++it) {
            recusasDia += it.value();
            porTipo << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        }
        porTipo.sort();
        linha(QStringLiteral("  refused while the register had no open day (tried again)"), QStringLiteral("-"),
              QString::number(recusasDia), true, porTipo.join(QStringLiteral(", ")));

        // Each concluded order's status by what is still open; the mix each file's plate paid.
        QHash<int, bool> boletoAberto;
        QHash<int, QStringList> tiposDaFatura;
        for (const TPagamento& p : pagamentos) {
            tiposDaFatura[p.iFatura] << p.sTipo;
            if (p.sTipo == QLatin1String("BLT") && !p.bBaixado)
                boletoAberto[p.iFatura] = true;
        }
        int ordensConcluidas = 0, statusOk = 0, misturaOk = 0, abertasOk = 0, abertas = 0;
        QStringList errosStatus;
        for (auto it = faturasOs.cbegin(); it != faturasOs.cend(); ++it) {
            const QString st = statusOs.value(it.key());
            for (const TFaturaOrdem& f : it.value()) {
                if (f.sStatus != QLatin1String("EM")) {
                    // Invoiced, not concluded: the document stays claimed.
                    ++abertas;
                    abertasOk += st == QLatin1String("FATURADA") ? 1 : 0;
                    continue;
                }
                ++ordensConcluidas;
                const QString esperado = boletoAberto.value(f.iCod) ? QStringLiteral("FATURADA") : QStringLiteral("QUITADA");
                if (st == esperado)
                    ++statusOk;
                else if (errosStatus.size() < 3)
                    errosStatus << QStringLiteral("%1 is %2, not %3").arg(it.key(), st, esperado);
                TMistura mistura = TMistura::Dinheiro;
                const bool conhecida = MisturaDoId(it.key(), mistura);
                QStringList tipos = tiposDaFatura.value(f.iCod);
                QStringList devidos = conhecida ? PagamentosDa(mistura) : QStringList();
                tipos.sort();
                devidos.sort();
                const bool troco = conhecida && mistura == TMistura::Troco;
                misturaOk += conhecida && tipos == devidos && st == StatusConcluida(mistura) && (f.iTroco == (troco ? kAlemDoTotal : 0)) ? 1 : 0;
            }
        }
        linha(QStringLiteral("concluded orders/sales QUITADA, or FATURADA with an open slip"), QString::number(ordensConcluidas),
              QString::number(statusOk), statusOk == ordensConcluidas, errosStatus.join(QStringLiteral("; ")));
        linha(QStringLiteral("  concluded as their mix paid (kinds, status, change)"), QString::number(ordensConcluidas),
              QString::number(misturaOk), misturaOk == ordensConcluidas);
        linha(QStringLiteral("  orders/sales of invoices not concluded still FATURADA"), QString::number(abertas), QString::number(abertasOk),
              abertasOk == abertas);

        // What each day's movements should hold: its processed payments by kind, and the change
        // each concluded invoice handed out, on the day of its payments.
        QHash<int, QHash<QString, qint64>> porDia;
        QHash<int, int> diaDaFatura;
        for (const TPagamento& p : pagamentos) {
            if (!p.bProcessado || !comMovimento.contains(p.sTipo))
                continue;
            porDia[p.iDia][p.sTipo] += p.iValor;
            diaDaFatura.insert(p.iFatura, p.iDia);
        }
        for (const TFaturaOrdem& f : faturas)
            if (f.sStatus == QLatin1String("EM") && f.iTroco > 0)
                porDia[diaDaFatura.value(f.iCod)][QStringLiteral("DTR")] += f.iTroco;
        confereDias(porDia);

        // The killed station's runs that a kill cut short in a conclusion.
        // A cut conclusion is stored whole (the kill came after its commit) or not at all.
        int cortadas = 0, mortas = 0, gravadas = 0;
        for (const TRodada& r : m_rodadas) {
            if (r.k != kEstacaoMorta || r.bFim)
                continue;
            ++mortas;
            if (r.sTipoNoAr != QLatin1String("conclui"))
                continue;
            ++cortadas;
            gravadas += concluidas.value(r.sIdNoAr) > 0 ? 1 : 0;
        }
        linha(QStringLiteral("station 5: runs killed while concluding"), QStringLiteral(">= 1"), QString::number(cortadas), cortadas >= 1,
              QStringLiteral("of %1 killed runs; %2 of those conclusions stored, %3 undone").arg(mortas).arg(gravadas).arg(cortadas - gravadas));
    }

    // ---- what the authority authorised ----------------------------------------------------------
    // Every NF-e and NFC-e the authority authorised is recorded so in the database: found by its
    // model, series, number and environment, with the authority's protocol and "AT" (or "CN",
    // cancelled since). A send the server's restart cut is consulted and recorded; one a kill cut
    // short is taken up by the killed station's next run.
    void confereAutorizadas()
    {
        struct TGuardada {
            int iCod = 0, iOrigem = 0;
            QString sProtocolo, sStatus;
        };
        QHash<QString, TGuardada> guardadas; // "<model>/<series>/<environment> <number>"
        {
            QSqlQuery q = consulta(QStringLiteral(
                "SELECT C.CM_COD_DANFE, TRIM(C.CM_MOD_ELO), C.CM_SER_IE, C.CM_TIP_AMB, C.CM_NUM_NF, C.CM_PRT_COL, "
                "(SELECT FIRST 1 L.CM_STA_TUS FROM TAB_LOTE_DANFE L WHERE L.CM_COD_DANFE = C.CM_COD_DANFE), "
                "COALESCE((SELECT FIRST 1 D.CM_COD_OS FROM TAB_CTR_DANFE D WHERE D.CM_COD_DANFE = C.CM_COD_DANFE), "
                "(SELECT FIRST 1 N.CM_COD_FATURA FROM TAB_CTR_NFCE N WHERE N.CM_COD_DANFE = C.CM_COD_DANFE), 0) "
                "FROM TAB_CAB_DANFE C WHERE C.CM_NUM_NF > 0"));
            while (q.next()) {
                bool bNumero = false;
                const qlonglong serie = q.value(2).toString().trimmed().toLongLong(&bNumero);
                const QString chave = QStringLiteral("%1/%2/%3 %4")
                                          .arg(q.value(1).toString(), bNumero ? QString::number(serie) : q.value(2).toString().trimmed())
                                          .arg(q.value(3).toInt())
                                          .arg(qRound64(q.value(4).toDouble()));
                guardadas.insert(chave, {q.value(0).toInt(), q.value(7).toInt(), q.value(5).toString().trimmed(),
                                         q.value(6).toString().trimmed()});
            }
        }
        // The orders and invoices (and documents) a kill cut short in a send: the killed
        // station's next run takes each up, so they too must be recorded.
        QSet<QString> cortadasPorMorte;
        for (const TRodada& r : m_rodadas)
            if (!r.bFim && r.k == kEstacaoMorta && r.sTipoNoAr.startsWith(QLatin1String("nf")))
                cortadasPorMorte.insert(r.sTipoNoAr + QLatin1Char(' ') + r.sIdNoAr);
        int autorizadas = 0, registradas = 0;
        QStringList erros;
        QFile f(MemoriaAutoridade(m_raiz));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& l : f.readAll().split('\n')) {
                const QList<QByteArray> c = l.split('\t');
                if (c.size() < 7 || c[0] == "tpAmb" || (c[5] != "100" && c[5] != "150"))
                    continue;
                ++autorizadas;
                const QString chave = QStringLiteral("%1/%2/%3 %4")
                                          .arg(QString::fromLatin1(c[1]), QString::fromLatin1(c[2]), QString::fromLatin1(c[0]),
                                               QString::fromLatin1(c[3]));
                const TGuardada g = guardadas.value(chave);
                const QString protocolo = QString::fromLatin1(c[6].trimmed());
                if (g.iCod > 0 && g.sProtocolo == protocolo && (g.sStatus == QLatin1String("AT") || g.sStatus == QLatin1String("CN"))) {
                    ++registradas;
                    continue;
                }
                const bool morte = g.iCod > 0
                                   && (cortadasPorMorte.contains(QStringLiteral("nfe %1").arg(g.iOrigem))
                                       || cortadasPorMorte.contains(QStringLiteral("nfce %1").arg(g.iOrigem))
                                       || cortadasPorMorte.contains(QStringLiteral("nfce-retransmite %1").arg(g.iCod))
                                       || cortadasPorMorte.contains(QStringLiteral("nfe-retoma %1").arg(g.iCod))
                                       || cortadasPorMorte.contains(QStringLiteral("nfce-retoma %1").arg(g.iCod)));
                erros << QStringLiteral("%1 (protocol %2): %3%4")
                             .arg(chave, protocolo,
                                  g.iCod > 0 ? QStringLiteral("document %1, \"%2\", protocol \"%3\"").arg(g.iCod).arg(g.sStatus, g.sProtocolo)
                                             : QStringLiteral("no document of that number"),
                                  morte ? QStringLiteral(" (a kill cut its send; not taken up after)") : QString());
            }
        int retomadas = 0;
        for (const TRodada& r : m_rodadas)
            for (const TSalva& s : r.salvas)
                retomadas += s.sTipo == QLatin1String("nfe-retoma") || s.sTipo == QLatin1String("nfce-retoma") ? 1 : 0;
        linha(QStringLiteral("documents the authority authorised, recorded so"), QString::number(autorizadas), QString::number(registradas),
              erros.isEmpty() && autorizadas > 0,
              Primeiros(erros, QStringLiteral("%1 sends a kill cut short taken up by the station's next run").arg(retomadas)));
    }

    // ---- NFC-e -------------------------------------------------------------------------------
    // The NFC-e of the concluded invoices against the files: one per invoice whose save told it
    // (none or one where a kill cut the save short), each whole (its lines, its link to the
    // invoice, its payments) after the restarts, each in the status and under the key its save
    // told, every offline one its station sent again authorised under its unchanged key, and
    // received by the authority once.
    void confereNFCe()
    {
        QHash<QString, int> porFatura;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT N.CM_COD_FATURA, COUNT(DISTINCT N.CM_COD_DANFE) FROM TAB_CTR_NFCE N "
                                                  "JOIN TAB_CAB_DANFE C ON C.CM_COD_DANFE = N.CM_COD_DANFE "
                                                  "WHERE N.CM_COD_FATURA > 0 GROUP BY N.CM_COD_FATURA"));
            while (q.next())
                porFatura[QString::number(q.value(0).toInt())] += q.value(1).toInt();
        }
        confronta(QStringLiteral("NFC-e of concluded invoices (one per invoice told)"), QStringLiteral("nfce"), porFatura);

        struct TNFCe {
            qint64 iNumero = 0;
            QString sChave, sStatus;
            int iLinhas = 0, iLigacoes = 0, iPagamentos = 0;
        };
        QHash<int, TNFCe> nfces;
        {
            QSqlQuery q = consulta(QStringLiteral(
                "SELECT C.CM_COD_DANFE, COALESCE(C.CM_NUM_NF, 0), C.CM_CHA_VE_NFE, "
                "(SELECT FIRST 1 L.CM_STA_TUS FROM TAB_LOTE_DANFE L WHERE L.CM_COD_DANFE = C.CM_COD_DANFE), "
                "(SELECT COUNT(*) FROM TAB_ITEM_DANFE I WHERE I.CM_COD_DANFE = C.CM_COD_DANFE), "
                "(SELECT COUNT(*) FROM TAB_CTR_NFCE N WHERE N.CM_COD_DANFE = C.CM_COD_DANFE AND N.CM_COD_FATURA > 0), "
                "(SELECT COUNT(*) FROM TAB_PGTS_NFE P WHERE P.CM_COD_DANFE = C.CM_COD_DANFE) "
                "FROM TAB_CAB_DANFE C WHERE TRIM(C.CM_MOD_ELO) = '65'"));
            while (q.next())
                nfces.insert(q.value(0).toInt(), {qRound64(q.value(1).toDouble()), q.value(2).toString().trimmed(),
                                                  q.value(3).toString().trimmed(), q.value(4).toInt(), q.value(5).toInt(),
                                                  q.value(6).toInt()});
        }
        QStringList meias;
        for (auto it = nfces.cbegin(); it != nfces.cend(); ++it)
            if (it->iLinhas == 0 || it->iLigacoes == 0 || it->iPagamentos == 0)
                meias << QStringLiteral("%1: %2 lines, %3 links, %4 payments").arg(it.key()).arg(it->iLinhas).arg(it->iLigacoes).arg(it->iPagamentos);
        linha(QStringLiteral("NFC-e half made (without lines, link or payments)"), QStringLiteral("0"), QString::number(meias.size()),
              meias.isEmpty(), Primeiros(meias, QStringLiteral("%1 NFC-e stored").arg(nfces.size())));

        // "<danfe key>:<number>:<status>:<access key>" as the saves told it.
        struct TContado {
            int iCod = 0;
            qint64 iNumero = 0;
            QString sStatus, sChave;
        };
        const auto contado = [](const QString& extra) {
            const QStringList c = extra.split(QLatin1Char(':'));
            return TContado{c.value(0).toInt(), c.value(1).toLongLong(), c.value(2), c.value(3)};
        };
        QHash<int, TContado> enviadas, reenviadas;
        QList<QPair<int, bool>> offline; // an offline NFC-e, and whether its run ended
        for (const TRodada& r : m_rodadas)
            for (const TSalva& s : r.salvas) {
                if (s.sResultado != QLatin1String("OK"))
                    continue;
                const TContado c = contado(s.sExtra);
                if (s.sTipo == QLatin1String("nfce")) {
                    enviadas.insert(c.iCod, c);
                    if (c.sStatus == QLatin1String("AO"))
                        offline.append({c.iCod, r.bFim});
                } else if (s.sTipo == QLatin1String("nfce-retransmite")) {
                    reenviadas.insert(c.iCod, c);
                }
            }
        QStringList erradas;
        for (const TContado& c : std::as_const(enviadas)) {
            const TNFCe n = nfces.value(c.iCod);
            const QString esperado = reenviadas.contains(c.iCod) ? QStringLiteral("AT") : c.sStatus;
            if (!nfces.contains(c.iCod) || n.iNumero != c.iNumero || n.sChave != c.sChave || n.sStatus != esperado || c.sChave.size() != 44)
                erradas << QStringLiteral("%1: %2 %3 %4, told %5 %6 %7")
                               .arg(c.iCod)
                               .arg(n.iNumero)
                               .arg(n.sStatus, n.sChave)
                               .arg(c.iNumero)
                               .arg(esperado, c.sChave);
        }
        linha(QStringLiteral("  stored with the number, key and status their send told"), QString::number(enviadas.size()),
              QString::number(enviadas.size() - erradas.size()), erradas.isEmpty(), Primeiros(erradas));

        // What the authority received, key by key.
        QHash<QString, int> recebidas;
        {
            QFile f(MemoriaAutoridade(m_raiz));
            if (f.open(QIODevice::ReadOnly))
                for (const QByteArray& l : f.readAll().split('\n')) {
                    const QList<QByteArray> c = l.split('\t');
                    if (c.size() >= 7 && c[0] != "tpAmb")
                        recebidas[QString::fromLatin1(c[4])] += 1;
                }
        }
        int reenviadasOk = 0, esperadas = 0;
        QStringList errosOffline;
        for (const auto& [iCod, bFim] : std::as_const(offline)) {
            const TContado antes = enviadas.value(iCod);
            if (!reenviadas.contains(iCod)) {
                if (bFim && errosOffline.size() < 3)
                    errosOffline << QStringLiteral("%1 never sent again").arg(iCod);
                esperadas += bFim ? 1 : 0;
                continue;
            }
            ++esperadas;
            const TContado depois = reenviadas.value(iCod);
            const TNFCe n = nfces.value(iCod);
            if (depois.sChave == antes.sChave && n.sChave == antes.sChave && n.sStatus == QLatin1String("AT")
                && depois.iNumero == antes.iNumero && recebidas.value(antes.sChave) == 1)
                ++reenviadasOk;
            else if (errosOffline.size() < 3)
                errosOffline << QStringLiteral("%1: key %2 then %3, stored %4 %5, received %6 times")
                                    .arg(iCod)
                                    .arg(antes.sChave, depois.sChave, n.sStatus, n.sChave)
                                    .arg(recebidas.value(antes.sChave));
        }
        linha(QStringLiteral("NFC-e kept offline (\"AO\") by their station"), QStringLiteral(">= 1"), QString::number(offline.size()),
              !offline.isEmpty());
        linha(QStringLiteral("  sent again: \"AT\", same key, received once"), QString::number(esperadas), QString::number(reenviadasOk),
              reenviadasOk == esperadas, Primeiros(errosOffline));

        // The killed station's runs a kill cut short in an NFC-e: what it left is whole or nothing
        // (the check above), numbered or not.
        int cortadas = 0;
        for (const TRodada& r : m_rodadas)
            if (r.k == kEstacaoMorta && !r.bFim && r.sTipoNoAr == QLatin1String("nfce"))
                ++cortadas;
        linha(QStringLiteral("station 5: runs killed while making or sending an NFC-e"), QStringLiteral("-"), QString::number(cortadas), true);
    }

    // ---- SAT CF-e ------------------------------------------------------------------------------
    // The CF-e of the concluded invoices against the files and the device: one per invoice whose
    // save told it (none or one where a kill cut the save short), stored "EM" under the number and
    // key its save told; no number and no key stored twice; every number the device issued stored
    // once, or kept in the draft whose send a kill cut short (its session, to be asked again).
    void confereSAT()
    {
        QHash<QString, int> porFatura;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_COD_FATURA, COUNT(*) FROM TAB_SAT_CFE WHERE CM_COD_FATURA > 0 "
                                                  "GROUP BY CM_COD_FATURA"));
            while (q.next())
                porFatura[QString::number(q.value(0).toInt())] += q.value(1).toInt();
        }
        confronta(QStringLiteral("SAT CF-e of concluded invoices (one per invoice told)"), QStringLiteral("sat"), porFatura);

        struct TCFe {
            QString sStatus, sNumero, sSerie, sChave;
            QVariant sessao;
        };
        QHash<int, TCFe> cfes;
        QHash<QString, int> porNumero, porChave;
        QHash<int, int> porSessao; // the sessions kept in drafts a kill cut short
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_COD_SAT_CFE, CM_STA_TUS, CM_NUM_CFE, CM_SERIE_CFE, CM_CHA_VE, CM_NUM_SESSAO "
                                                  "FROM TAB_SAT_CFE"));
            while (q.next()) {
                const TCFe c{q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                             q.value(4).toString().trimmed(), q.value(5)};
                cfes.insert(q.value(0).toInt(), c);
                if (c.sStatus == QLatin1String("EM")) {
                    porNumero[c.sSerie + QLatin1Char('/') + c.sNumero] += 1;
                    porChave[c.sChave] += 1;
                } else if (!c.sessao.isNull()) {
                    porSessao[c.sessao.toInt()] += 1;
                }
            }
        }
        QStringList repetidos;
        for (auto it = porNumero.cbegin(); it != porNumero.cend(); ++it)
            if (it.value() > 1)
                repetidos << QStringLiteral("number %1 %2 times").arg(it.key()).arg(it.value());
        for (auto it = porChave.cbegin(); it != porChave.cend(); ++it)
            if (it.value() > 1 || it.key().size() != 47)
                repetidos << QStringLiteral("key %1 %2 times").arg(it.key()).arg(it.value());
        linha(QStringLiteral("  issued CF-e: no number or key twice"), QStringLiteral("0"), QString::number(repetidos.size()),
              repetidos.isEmpty(), Primeiros(repetidos, QStringLiteral("%1 issued").arg(porChave.size())));

        int contadas = 0;
        QStringList erradas;
        for (const TRodada& r : m_rodadas)
            for (const TSalva& s : r.salvas) {
                if (s.sTipo != QLatin1String("sat") || s.sResultado != QLatin1String("OK"))
                    continue;
                ++contadas;
                const QStringList e = s.sExtra.split(QLatin1Char(':'));
                const TCFe c = cfes.value(e.value(0).toInt());
                if (c.sStatus != QLatin1String("EM") || e.value(1) != c.sStatus || e.value(2) != c.sNumero || e.value(4) != c.sChave)
                    erradas << QStringLiteral("%1: stored %2 %3 %4").arg(s.sExtra, c.sStatus, c.sNumero, c.sChave);
            }
        linha(QStringLiteral("  stored \"EM\" with the number and key their send told"), QString::number(contadas),
              QString::number(contadas - erradas.size()), erradas.isEmpty(), Primeiros(erradas));

        // The device's side: each CF-e it issued is in the database once, or its draft keeps the
        // session of the send a kill cut short.
        const QList<TEmitidoSAT> emitidos = EmitidosPeloSAT(m_raiz);
        int guardados = 0, aRecuperar = 0;
        QStringList perdidos;
        QSet<int> numeros;
        for (const TEmitidoSAT& e : emitidos) {
            if (numeros.contains(e.iNumero))
                perdidos << QStringLiteral("number %1 issued twice by the device").arg(e.iNumero);
            numeros.insert(e.iNumero);
            if (porChave.value(e.sChave) == 1)
                ++guardados;
            else if (porSessao.value(e.iSessao) > 0)
                ++aRecuperar;
            else
                perdidos << QStringLiteral("%1 (%2, session %3)").arg(e.iNumero).arg(e.sChave).arg(e.iSessao);
        }
        linha(QStringLiteral("  CF-e the device issued, each stored (or its draft kept)"), QString::number(emitidos.size()),
              QString::number(guardados + aRecuperar), perdidos.isEmpty() && guardados == porChave.size(),
              perdidos.isEmpty() ? QStringLiteral("%1 stored, %2 drafts to ask their session again").arg(guardados).arg(aRecuperar)
                                 : Primeiros(perdidos));
        int perdeu = 0;
        for (const TRodada& r : m_rodadas)
            for (const TSalva& s : r.salvas)
                perdeu += s.sTipo == QLatin1String("sat") && s.sResultado == QLatin1String("PERDEU") ? 1 : 0;
        linha(QStringLiteral("  \"SAT\" pressed on an invoice another station sent"), QStringLiteral("-"), QString::number(perdeu), true);
    }

    // Every day of the stations' registers: the cash screen's totals (TotaisEmCaixa, through the
    // posting module of the server PC's installation) against its movement rows summed one by one,
    // and those rows against the processed payments and the change of the day.
    void confereDias(const QHash<int, QHash<QString, qint64>>& pagosPorDia)
    {
        struct TDia {
            int iCod = 0, iCxa = 0;
            qint64 iDin = 0, iCard = 0, iChq = 0;
        };
        QList<TDia> dias;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT D.CM_COD_DIA_CXA, D.CM_COD_CXA, D.CM_DIN_ABRE, D.CM_CARD_ABRE, D.CM_CHQ_ABRE "
                                                  "FROM TAB_DIA_CXA D JOIN TAB_CAD_CXA C ON C.CM_COD_CXA = D.CM_COD_CXA "
                                                  "WHERE C.CM_DES_CXA STARTING WITH 'CAIXA ESTACAO' ORDER BY D.CM_COD_DIA_CXA"));
            while (q.next())
                dias.append({q.value(0).toInt(), q.value(1).toInt(), centavos(q.value(2)), centavos(q.value(3)), centavos(q.value(4))});
        }
        // Every row for the totals; those of receiving (an invoice's) against the payments.
        QHash<int, QHash<QString, qint64>> linhas, linhasFaturas;
        {
            QSqlQuery q = consulta(QStringLiteral("SELECT CM_COD_DIA_CXA, CM_COD_CXA, CM_TIPO, CM_VALOR, CM_COD_FATURA FROM TAB_MOVIMENTO_CAIXA"));
            while (q.next()) {
                linhas[q.value(0).toInt()][q.value(2).toString().trimmed()] += centavos(q.value(3));
                if (q.value(4).toInt() > 0)
                    linhasFaturas[q.value(0).toInt()][q.value(2).toString().trimmed()] += centavos(q.value(3));
            }
        }
        int totaisOk = 0, pagosOk = 0;
        qint64 din = 0, car = 0, blt = 0, dtr = 0;
        QStringList erros;
        qputenv("ZAVOR_DIR", PastaServidor(m_raiz).toLocal8Bit());
        TMensagensRoteiro msg;
        TDMPrincipal dm(msg);
        dm.AtualizaDatabase();
        if (dm.bProblemas || !dm.DBAUTO().isOpen()) {
            linha(QStringLiteral("cash days: TotaisEmCaixa = the sum of their rows"), QString::number(dias.size()), QStringLiteral("-"), false,
                  QStringLiteral("the server PC could not open the database: ") + msg.Textos().join(QStringLiteral(" / ")));
            return;
        }
        TFrmQuerys1 q1(dm);
        for (const TDia& d : dias) {
            const QHash<QString, qint64> m = linhas.value(d.iCod);
            const auto v = [&m](const char* tipo) { return m.value(QLatin1String(tipo)); };
            const TFrmQuerys1::TTotaisCaixa t = q1.TotaisEmCaixa(d.iCxa, d.iCod);
            const bool ok = t.dTotDinCxa.Centavos() == d.iDin + v("DIN") + v("REF") - v("DTR") - v("SDIN")
                            && t.dTotCardCxa.Centavos() == d.iCard + v("CAR") - v("SCAR")
                            && t.dTotChqCxa.Centavos() == d.iChq + v("CHQ") - v("SCHQ") && t.dTotBltCxa.Centavos() == v("BLT");
            totaisOk += ok ? 1 : 0;
            if (!ok && erros.size() < 3)
                erros << QStringLiteral("day %1: cash %2 against %3").arg(d.iCod).arg(t.dTotDinCxa.Centavos()).arg(d.iDin + v("DIN") + v("REF") - v("DTR") - v("SDIN"));
            // Only receiving and the closings move these registers.
            QHash<QString, qint64> semZeros;
            const QHash<QString, qint64> mf = linhasFaturas.value(d.iCod);
            for (auto it = mf.cbegin(); it != mf.cend(); ++it)
                if (it.value() != 0)
                    semZeros.insert(it.key(), it.value());
            QHash<QString, qint64> pagos;
            const QHash<QString, qint64> p = pagosPorDia.value(d.iCod);
            for (auto it = p.cbegin(); it != p.cend(); ++it)
                if (it.value() != 0)
                    pagos.insert(it.key(), it.value());
            pagosOk += semZeros == pagos ? 1 : 0;
            din += v("DIN");
            car += v("CAR");
            blt += v("BLT");
            dtr += v("DTR");
        }
        linha(QStringLiteral("cash days: TotaisEmCaixa = the sum of their rows"), QString::number(dias.size()), QString::number(totaisOk),
              totaisOk == dias.size() && !dias.isEmpty(),
              erros.isEmpty() ? QStringLiteral("DIN %1, CAR %2, BLT %3, DTR %4")
                                    .arg(din / 100.0, 0, 'f', 2)
                                    .arg(car / 100.0, 0, 'f', 2)
                                    .arg(blt / 100.0, 0, 'f', 2)
                                    .arg(dtr / 100.0, 0, 'f', 2)
                              : erros.join(QStringLiteral("; ")));
        linha(QStringLiteral("  each day's rows = its processed payments and change"), QString::number(dias.size()),
              QString::number(pagosOk), pagosOk == dias.size(), QStringLiteral("by kind, in cents"));
    }

    int contaDuplicados() const
    {
        int n = 0;
        for (const TRodada& r : m_rodadas)
            for (const TSalva& s : r.salvas)
                if (s.sResultado == QLatin1String("DUPLICADO") && s.sId.startsWith(QStringLiteral("CLIENTE COMUM ")))
                    ++n;
        return n;
    }

    // The database's own check through the server, once every station has gone. gfix prints a
    // summary of what it found ("Number of <kind> errors : n", "... warnings : n"); the server's
    // log names each finding. Any error fails, and so does any warning but one: record-level
    // orphan back versions, older versions of a row that no row points to any more. The engine
    // leaves them (after a server stopped mid-write, and now and then in a day without a restart,
    // one in TAB_CAD_OS); they hold only space, which "gfix -mend" frees, and no row reads them.
    // Those are told with their count and tables.
    void confereGfix()
    {
        QProcess gfix;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        env.insert(QStringLiteral("ISC_PASSWORD"), Senha());
        gfix.setProcessEnvironment(env);
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        const QString banco = m_servidor + QLatin1Char(':') + CaminhoBanco(m_raiz);
        const QStringList antes = achadosDaValidacao();
        gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), banco});
        const bool terminou = gfix.waitForFinished(600000);
        const QString saida = QString::fromLocal8Bit(gfix.readAll()).trimmed();
        static const QRegularExpression resumo(QStringLiteral("^Number of (.+) (errors|warnings)\\s*:\\s*(\\d+)$"));
        int erros = 0, avisosRegistro = 0, outrosAvisos = 0;
        QStringList estranhas;
        for (const QString& bruta : saida.split(QLatin1Char('\n'))) {
            const QString l = bruta.simplified();
            if (l.isEmpty() || l == QLatin1String("Summary of validation errors"))
                continue;
            const QRegularExpressionMatch m = resumo.match(l);
            if (!m.hasMatch()) {
                estranhas << l;
                continue;
            }
            const int n = m.captured(3).toInt();
            if (m.captured(2) == QLatin1String("errors"))
                erros += n;
            else if (m.captured(1) == QLatin1String("record level"))
                avisosRegistro += n;
            else
                outrosAvisos += n;
        }
        // What the server logged during this validation, past what was there before it.
        QStringList achados = achadosDaValidacao();
        achados = achados.mid(std::min(antes.size(), achados.size()));
        // Each finding is logged as "<finding> in table <name> (<id>)", a warning or error word
        // before it.
        QStringList orfas, outros;
        static const QRegularExpression orfa(QStringLiteral("Relation has (\\d+) orphan backversions .* in table (\\S+)"));
        int nOrfas = 0;
        for (const QString& a : std::as_const(achados)) {
            const QRegularExpressionMatch m = orfa.match(a);
            if (m.hasMatch()) {
                nOrfas += m.captured(1).toInt();
                orfas << QStringLiteral("%1 in %2").arg(m.captured(1), m.captured(2));
            } else if (a.contains(QLatin1String(" in table ")) || a.startsWith(QLatin1String("Warning:"))
                       || a.startsWith(QLatin1String("Error:"))) {
                outros << a;
            }
        }
        // Nothing the log names: its last lines, for whoever reads the run.
        if (orfas.isEmpty() && outros.isEmpty() && !achados.isEmpty())
            outros << QStringLiteral("the server's log: ") + achados.mid(std::max<qsizetype>(0, achados.size() - 3)).join(QStringLiteral(" | "));
        const bool rodou = terminou && gfix.exitStatus() == QProcess::NormalExit && estranhas.isEmpty();
        const bool limpo = rodou && gfix.exitCode() == 0 && saida.isEmpty();
        // Warnings only, every one of them an orphan back version.
        const bool soOrfas = rodou && erros == 0 && outrosAvisos == 0 && avisosRegistro > 0 && outros.isEmpty() && nOrfas >= avisosRegistro;
        QString nota;
        if (soOrfas)
            nota = QStringLiteral("%1 record-level warnings, not errors: the engine's orphan back versions (space only) %2")
                       .arg(avisosRegistro)
                       .arg(orfas.join(QStringLiteral(", ")));
        else if (!limpo)
            nota = QStringLiteral("%1 errors, %2 record-level and %3 other warnings; %4")
                       .arg(erros)
                       .arg(avisosRegistro)
                       .arg(outrosAvisos)
                       .arg(Primeiros(outros + orfas + estranhas, saida.section(QLatin1Char('\n'), 0, 2).simplified()));
        linha(QStringLiteral("gfix -v -full through the server"), QStringLiteral("clean"),
              limpo     ? QStringLiteral("clean")
              : soOrfas ? QStringLiteral("%1 warnings").arg(avisosRegistro)
                        : QStringLiteral("errors"),
              limpo || soOrfas, nota);
    }

    // What the server logged of this run's database, one line per entry ("<text>" of each entry
    // whose "Database:" is it), in order. The engine writes its log in its folder, or (the
    // distribution's build) in the system's log folder that every server of the machine shares:
    // entries of other databases are left out.
    QStringList achadosDaValidacao() const
    {
        QStringList r;
        QFile log(m_raiz + QStringLiteral("/servidor.log"));
        QString conf;
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray& l : log.readAll().split('\n'))
                if (l.startsWith("CONF "))
                    conf = QString::fromLocal8Bit(l.mid(5)).trimmed();
        QFile f(conf.isEmpty() ? QString() : QFileInfo(conf).absolutePath() + QStringLiteral("/firebird.log"));
        if (conf.isEmpty() || !f.exists())
            f.setFileName(QStringLiteral("/var/log/firebird/firebird3.0.log"));
        if (!f.open(QIODevice::ReadOnly))
            return r;
        const QString banco = QStringLiteral("Database: ") + QFileInfo(CaminhoBanco(m_raiz)).absoluteFilePath();
        bool doBanco = false;
        for (const QByteArray& l : f.readAll().split('\n')) {
            const QString s = QString::fromLocal8Bit(l).simplified();
            if (s.isEmpty() || !l.startsWith('\t')) {
                doBanco = false; // an entry's first line (host and time), or the blank between entries
                continue;
            }
            if (s.startsWith(QLatin1String("Database: "))) {
                doBanco = s == banco;
                continue;
            }
            if (doBanco)
                r << s;
        }
        return r;
    }

    // The server restarted once while the stations sold: when, and what was repeated after it;
    // every station met it (an operation cut short and repeated, or a run signed in after it), so
    // the restart was no idle one.
    void confereReinicio()
    {
        QFile f(ArquivoReinicio(m_raiz));
        QStringList c;
        if (f.open(QIODevice::ReadOnly))
            c = QString::fromUtf8(f.readAll()).trimmed().split(QLatin1Char('\t'));
        const qint64 parou = c.value(1).toLongLong(), voltou = c.value(2).toLongLong();
        const bool reiniciou = c.value(0) == QLatin1String("REINICIO") && parou > 0 && voltou >= parou;
        linha(QStringLiteral("server restarted once while the stations sold"), QStringLiteral("1"), reiniciou ? QStringLiteral("1") : QStringLiteral("0"),
              reiniciou);
        if (!reiniciou)
            return;
        QMap<int, int> repetidas, depois, esperas;
        QHash<QString, int> porTipo;
        int total = 0;
        for (const TRodada& r : std::as_const(m_rodadas)) {
            repetidas[r.k] += int(r.repetidas.size());
            esperas[r.k] += r.iEsperas;
            total += int(r.repetidas.size());
            for (const QString& t : r.repetidas)
                porTipo[t] += 1;
            if (r.iInicio > voltou)
                depois[r.k] += 1;
        }
        // The PCs' and the server PC's files: "REPETE" lines of their own.
        const auto repetidasEm = [](const QString& arquivo) {
            QFile a(arquivo);
            int n = 0;
            if (a.open(QIODevice::ReadOnly))
                for (const QByteArray& l : a.readAll().split('\n'))
                    n += l.startsWith("REPETE\t") ? 1 : 0;
            return n;
        };
        const int fechador = repetidasEm(m_raiz + QStringLiteral("/fechador.txt"));
        const int escritorio = repetidasEm(ArquivoInutilizacoes(m_raiz)) + repetidasEm(ArquivoCancelamentos(m_raiz));
        const int backups = repetidasEm(ArquivoBackups(m_raiz)) + repetidasEm(ArquivoImportacao(m_raiz));
        QStringList estacoes, sem;
        for (int k = 1; k <= kEstacaoMorta; ++k) {
            QString e = QStringLiteral("%1: %2").arg(k).arg(repetidas.value(k));
            if (esperas.value(k))
                e += QStringLiteral(" (%1 commits waited for it)").arg(esperas.value(k));
            if (depois.value(k))
                e += QStringLiteral(" (%1 runs signed in after it)").arg(depois.value(k));
            estacoes << e;
            if (repetidas.value(k) == 0 && depois.value(k) == 0 && esperas.value(k) == 0)
                sem << QString::number(k);
        }
        QStringList tipos;
        for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it)
            tipos << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        tipos.sort();
        m_linhas << QStringLiteral("  server stopped at %1 UTC, answering again %2 ms later: %3 operations repeated after it")
                        .arg(QDateTime::fromMSecsSinceEpoch(parou).toUTC().toString(QStringLiteral("HH:mm:ss.zzz")))
                        .arg(voltou - parou)
                        .arg(total + fechador + escritorio + backups);
        m_linhas << QStringLiteral("    by station %1; manager's PC %2, office %3, server PC's backups and import %4")
                        .arg(estacoes.join(QStringLiteral(", ")))
                        .arg(fechador)
                        .arg(escritorio)
                        .arg(backups);
        if (!tipos.isEmpty())
            m_linhas << QStringLiteral("    by kind: %1").arg(tipos.join(QStringLiteral(", ")));
        linha(QStringLiteral("  every station cut (repeating or waiting), or signed in after it"), QString::number(kEstacaoMorta),
              QString::number(kEstacaoMorta - sem.size()), sem.isEmpty(), sem.isEmpty() ? QString() : QStringLiteral("none at station ") + sem.join(QStringLiteral(", ")));
    }

    void imprime()
    {
        m_saida << Qt::endl
                << QStringLiteral("Several stations on one Firebird server: %1 stations saving %2 customers, vehicles, orders and counter sales each, "
                                  "station %3 killed and restarted")
                       .arg(kEstacoes)
                       .arg(m_n)
                       .arg(kEstacaoMorta)
                << Qt::endl
                << Qt::endl;
        m_saida << QStringLiteral("%1 %2 %3 %4").arg(QStringLiteral("check"), -58).arg(QStringLiteral("expected"), 14).arg(QStringLiteral("stored"), 14).arg(QStringLiteral("  result"))
                << Qt::endl
                << QString(100, QLatin1Char('-')) << Qt::endl;
        for (const QString& l : m_linhas)
            m_saida << l << Qt::endl;
        if (!m_mensagens.isEmpty()) {
            m_saida << Qt::endl << "What the refused saves and failed runs said (distinct messages, by kind):" << Qt::endl;
            QList<std::pair<int, QString>> ordem;
            for (auto it = m_mensagens.cbegin(); it != m_mensagens.cend(); ++it)
                ordem.append({-it.value(), it.key()});
            std::sort(ordem.begin(), ordem.end());
            for (const auto& [n, texto] : ordem)
                m_saida << QStringLiteral("  %1 x %2").arg(-n, 5).arg(texto.left(400)) << Qt::endl;
        }
        imprimeVelocidade();
        m_saida << Qt::endl << (m_falhou ? "RESULT: FAILED" : "RESULT: every check passed") << Qt::endl;
    }

    // Saves per second of the four stations together over the time they all saved, and the
    // median time of one save by kind (every station, the killed one's runs included).
    void imprimeVelocidade()
    {
        qint64 inicio = 0, fim = 0;
        QMap<QString, std::vector<double>> tempos;
        int salvas = 0;
        std::vector<double> aberturas;
        for (const TRodada& r : m_rodadas) {
            if (r.bAbriu)
                aberturas.push_back(r.dAbertura);
            for (const TSalva& s : r.salvas)
                if (s.sResultado == QLatin1String("OK"))
                    tempos[s.sTipo].push_back(s.dMs);
            if (r.k == kEstacaoMorta || !r.iInicio || !r.bFim)
                continue;
            inicio = inicio == 0 ? r.iInicio : std::min(inicio, r.iInicio);
            fim = std::max(fim, r.iFim);
            for (const TSalva& s : r.salvas)
                salvas += s.sResultado == QLatin1String("OK") ? 1 : 0;
        }
        const double segundos = std::max(0.001, (fim - inicio) / 1000.0);
        m_saida << Qt::endl
                << QStringLiteral("Speed: stations 1-%1 stored %2 saves in %3 s together: %4 saves/s; one start of the program "
                                  "(station, until its main window is done): median %5 ms")
                       .arg(kEstacoes)
                       .arg(salvas)
                       .arg(segundos, 0, 'f', 1)
                       .arg(salvas / segundos, 0, 'f', 1)
                       .arg(mediana(aberturas), 0, 'f', 0)
                << Qt::endl;
        // The conversions of each kind by station (station 5's runs together), and how long one took.
        const auto conversoes = [this](const QString& tipo, const QString& titulo, int total) {
            QMap<int, std::pair<int, int>> porEstacao; // station -> conversions won, lost
            std::vector<double> ganhas, perdidas;
            for (const TRodada& r : m_rodadas)
                for (const TSalva& s : r.salvas) {
                    if (s.sTipo != tipo)
                        continue;
                    if (s.sResultado == QLatin1String("OK")) {
                        porEstacao[r.k].first += 1;
                        ganhas.push_back(s.dMs);
                    } else if (s.sResultado == QLatin1String("PERDEU")) {
                        porEstacao[r.k].second += 1;
                        perdidas.push_back(s.dMs);
                    }
                }
            QStringList partes;
            for (int k = 1; k <= kEstacaoMorta; ++k)
                partes << QStringLiteral("station %1 won %2, refused %3").arg(k).arg(porEstacao.value(k).first).arg(porEstacao.value(k).second);
            m_saida << QStringLiteral("%1: %2, each tried by every station: %3; one won: median %4 ms, one refused: "
                                      "median %5 ms")
                           .arg(titulo)
                           .arg(total)
                           .arg(partes.join(QStringLiteral("; ")))
                           .arg(mediana(ganhas), 0, 'f', 1)
                           .arg(mediana(perdidas), 0, 'f', 1)
                    << Qt::endl;
        };
        conversoes(QStringLiteral("converte"), QStringLiteral("Quotes"), m_orcamentos.size());
        conversoes(QStringLiteral("efetiva"), QStringLiteral("Walk-in budgets"), m_avulsos.size());
        conversoes(QStringLiteral("carteira"), QStringLiteral("Customers' portfolios"), m_carteiras.size());
        conversoes(QStringLiteral("baixa-cheque"), QStringLiteral("Cheques"), m_cheques.size());
        conversoes(QStringLiteral("paga-entrada"), QStringLiteral("Supplier entries paid"), m_entradasFornec.size());
        m_saida << QStringLiteral("  %1 %2 %3").arg(QStringLiteral("kind of save"), -34).arg(QStringLiteral("saves"), 8).arg(QStringLiteral("median ms"), 10)
                << Qt::endl;
        QStringList tipos = kTipos;
        for (auto it = tempos.cbegin(); it != tempos.cend(); ++it)
            if (!tipos.contains(it.key()))
                tipos << it.key();
        static const QHash<QString, QString> nomes = {
            {QStringLiteral("produto"), QStringLiteral("product (TCadProd::Salva)")},
            {QStringLiteral("cliente"), QStringLiteral("customer (TCadCli Insere..Salva)")},
            {QStringLiteral("veiculo"), QStringLiteral("vehicle (TVeiculosCli::Salva)")},
            {QStringLiteral("os-novo"), QStringLiteral("order \"Novo\" (TOs::Novo)")},
            {QStringLiteral("linha"), QStringLiteral("product line (TPecOs Insere..Salva)")},
            {QStringLiteral("os-salva"), QStringLiteral("order \"Salvar\" (TOs::Salva)")},
            {QStringLiteral("os-cancela"), QStringLiteral("order \"Cancelar\" (TOs::Cancela)")},
            {QStringLiteral("venda-novo"), QStringLiteral("sale \"Novo\" (TVenda::Novo)")},
            {QStringLiteral("venda-linha"), QStringLiteral("sale line (search or TItensVenda)")},
            {QStringLiteral("venda-salva"), QStringLiteral("sale \"Salvar\" (TVenda::Salva)")},
            {QStringLiteral("venda-cancela"), QStringLiteral("\"Cancelar Venda\" (TCancelamentoVenda)")},
            {QStringLiteral("abertura"), QStringLiteral("cash opening (TAbreCaixa)")},
            {QStringLiteral("caixa"), QStringLiteral("order sent to the cash")},
            {QStringLiteral("fatura"), QStringLiteral("\"Faturar\" (TCaixa::Faturar)")},
            {QStringLiteral("recebe"), QStringLiteral("invoice \"Receber\" (TFatura)")},
            {QStringLiteral("pagamento"), QStringLiteral("payment entry (cash, card, slip)")},
            {QStringLiteral("conclui"), QStringLiteral("conclusion (TConcluiFatura)")},
            {QStringLiteral("converte"), QStringLiteral("quote won (TConversaoOrcamento)")},
            {QStringLiteral("efetiva"), QStringLiteral("walk-in budget won (TEfetivaOrc)")},
            {QStringLiteral("carteira"), QStringLiteral("portfolio received (RecebeCarteira)")},
            {QStringLiteral("baixa-cheque"), QStringLiteral("cheque settled (TCtrChq \"Baixa\")")},
            {QStringLiteral("importa"), QStringLiteral("supplier XML imported (TImportaXml)")},
            {QStringLiteral("profissional"), QStringLiteral("professional (TCadProfissionais::Grava)")},
            {QStringLiteral("vale-prof"), QStringLiteral("staff advance (TVales::Lanca)")},
            {QStringLiteral("paga-prof"), QStringLiteral("staff salary posted (TPagtoProf::Lanca)")},
            {QStringLiteral("imprime-fluxo"), QStringLiteral("cash flow printed (TImpFluxo, PDF)")},
            {QStringLiteral("boleto"), QStringLiteral("3 slips issued (TNovoEmiteBoleto::Emite)")},
            {QStringLiteral("boleto-imprime"), QStringLiteral("3 slips printed to PDF (TFrmDMGeraBoleto)")},
            {QStringLiteral("boleto-reg"), QStringLiteral("3 registered slips issued")},
            {QStringLiteral("remessa-inclui"), QStringLiteral("enrolled in the day's remittance")},
            {QStringLiteral("remessa-gera"), QStringLiteral("\"Gerar Remessa\" (TCtrRemessas)")},
            {QStringLiteral("retorno"), QStringLiteral("return file read (TRetornoBoletos)")},
            {QStringLiteral("nfe"), QStringLiteral("NF-e \"Transmitir\" (TTransmissaoNFe)")},
            {QStringLiteral("nfce"), QStringLiteral("NFC-e made and sent (TTransmissaoNFCe)")},
            {QStringLiteral("nfce-retransmite"), QStringLiteral("offline NFC-e sent again")},
            {QStringLiteral("nfse"), QStringLiteral("NFS-e \"Emitir\" to \"EM\" (TPrepNFSeZv)")},
            {QStringLiteral("nfse-comum"), QStringLiteral("NFS-e of a common order")},
            {QStringLiteral("sat"), QStringLiteral("SAT CF-e made and sent (TSATFatura)")},
            {QStringLiteral("livro-sped"), QStringLiteral("SPED of the closed month (TGeradorSped)")},
        };
        QHash<QString, QString> nomesNFSe;
        for (const auto& [tipo, nome] : TiposNFSeFamilias())
            nomesNFSe.insert(tipo, nome);
        for (const QString& t : tipos) {
            const std::vector<double>& v = tempos.value(t);
            if (v.empty())
                continue;
            m_saida << QStringLiteral("  %1 %2 %3").arg(nomes.value(t, nomesNFSe.value(t, t)), -34).arg(v.size(), 8).arg(mediana(v), 10, 'f', 1) << Qt::endl;
        }
    }

    QString m_raiz, m_servidor;
    int m_n;
    QTextStream m_saida;
    QSqlDatabase m_db;
    QList<TRodada> m_rodadas;
    QHash<QString, QSet<QString>> m_ok, m_noAr, m_tentados;
    QSet<QString> m_dupOk;            // common customers refused by the duplicate rule
    QHash<QString, QString> m_numeradas; // plate -> "key:number" of its saved order
    QHash<QString, QString> m_concluidas; // plate -> "key:number" of its concluded invoice
    QHash<int, TOrcamentoSalvo> m_orcamentos;   // quote key -> the quote the server PC saved
    QHash<int, TAvulsoSalvo> m_avulsos;         // walk-in budget key -> the budget the server PC saved
    QList<TCarteiraSalva> m_carteiras;          // the customers' portfolios the server PC left
    QSet<int> m_vendasCarteira;                 // their sales' keys
    QHash<int, TEntradaFornecSalva> m_entradasFornec; // entry key -> the entry the server PC left to pay
    QHash<int, TChequeSalvo> m_cheques;         // cheque key -> the cheque the server PC took
    QSet<int> m_faturasCheques;                 // the cheques' invoices, none of an order
    QHash<int, QString> m_vendaDaChave;         // sale key -> its id
    QHash<QString, QString> m_vendasNumeradas;  // sale id -> "key:number" its "Salvar" told
    QHash<QString, QString> m_statusVenda;      // sale id -> the status its last step left
    QHash<QString, QString> m_statusVendaNoAr;  // sale id -> the status its step cut short would leave
    QHash<QString, int> m_recusasDia;     // kind -> saves refused for a day closed meanwhile
    QList<TSalva> m_recusadas;
    QHash<QString, int> m_mensagens;
    QStringList m_linhas;
    bool m_falhou = false;
};

} // namespace

int Confere(const QString& raiz, const QString& servidor, int n)
{
    TConferencia c(raiz, servidor, n);
    return c.Roda();
}

} // namespace Estacoes
