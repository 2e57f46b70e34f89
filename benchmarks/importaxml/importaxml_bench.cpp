// The XML import benchmark program.
//   importaxml_bench gera <folder>                  makes ZAVOR.CDB there with the products
//                                                   benchmark's catalogue
//   importaxml_bench mede <folder> [runs] [items] [new items] [runs of the new items]
//                                                   times importing files of that many items
//                                                   matched (15 runs by default), and of that
//                                                   many new items against the raw insert (5
//                                                   runs each: every commit of 10,000 products
//                                                   writes a gigabyte or more)
// The measures run on fresh copies of the kept catalogue, removed after them: the import's, and
// each raw insert's, open together. The supplier and its codes for the matched file are set up on
// its copy, untimed. Each run of the matched file reads and stages it and writes its entry (the
// prices and supplier codes updated); each run of the new file (10,000 items by default) registers
// every item as a new product, its reading and its writing timed apart, and the finder suffixes
// the queue's worker writes after the import's commit timed after it; the writer is held to half
// the rate of a bare insert of as many products, each of the two raw inserts on a copy of its
// own, run right after each run of the writer, so that each round gives a rate under the same
// load. The suffixes are checked once the worker ended.
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"
#include "../produtos/produtos_bench.h"

#include "database/Preparados.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ChaveAcesso.h"
#include "context/DMPrincipal.h"
#include "ui/Mensagens.h"
#include "purchasing/ImportaXml.h"
#include "products/FilaSufixos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <unistd.h>

#include <exception>
#include <functional>
#include <vector>

namespace {
QTextStream saida(stdout);
const QString kCnpj = QStringLiteral("11222333000181");

QByteArray arquivo(const QStringList& codigos, int numero)
{
    QString chave = QStringLiteral("432411") + kCnpj + QStringLiteral("55001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'))
            + QStringLiteral("110203040");
    int dv = 0;
    zvAuxiliar::CalcularDigitoChave(dv, chave);
    chave += QString::number(dv);
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe versao=\"4.00\" Id=\"NFe%1\"><ide>"
                               "<mod>55</mod><serie>1</serie><nNF>%2</nNF><dhEmi>2024-11-20T08:00:00-03:00</dhEmi>"
                               "<tpAmb>1</tpAmb><finNFe>1</finNFe></ide><emit><CNPJ>%3</CNPJ><xNome>DISTRIBUIDORA BENCH</xNome>"
                               "<enderEmit><xLgr>RUA</xLgr><nro>1</nro><xBairro>B</xBairro><cMun>4314902</cMun><xMun>PORTO ALEGRE"
                               "</xMun><UF>RS</UF><CEP>90000000</CEP></enderEmit><IE>1</IE></emit>")
                    .arg(chave)
                    .arg(numero)
                    .arg(kCnpj);
    for (int i = 0; i < codigos.size(); ++i)
        x += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>PECA BENCH %2</xProd>"
                            "<NCM>87089990</NCM><CFOP>5405</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>10.0000000000"
                            "</vUnCom><vProd>20.00</vProd><vFrete>1.00</vFrete></prod><imposto><ICMS><ICMS00><orig>0</orig>"
                            "<CST>00</CST></ICMS00></ICMS></imposto></det>")
                 .arg(i + 1)
                 .arg(codigos.at(i));
    x += QStringLiteral("<total><ICMSTot><vProd>%1.00</vProd><vFrete>%2.00</vFrete><vNF>%3.00</vNF></ICMSTot></total>"
                        "<transp><modFrete>0</modFrete></transp></infNFe></NFe></nfeProc>")
             .arg(20 * codigos.size())
             .arg(codigos.size())
             .arg(21 * codigos.size());
    return x.toUtf8();
}

int importa(TDMPrincipal& dm, const QByteArray& xml)
{
    TImportaXml imp(dm);
    QString erro;
    if (!imp.Le(xml, &erro))
        throw std::runtime_error(erro.toStdString());
    return imp.Conclui({});
}

// The bytes this process has had written to disk so far (Linux), 0 where that is not known.
double gigabytesEscritos()
{
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("write_bytes:"))
            return l.mid(12).trimmed().toDouble() / 1e9;
    return 0;
}

// A copy of the kept catalogue made beside it, in a folder of its own, opened, and removed when
// the copy goes: every rate starts from the same 200,000 products, and nothing is deleted
// afterwards (deletions would leave the kept file to grow and its garbage to collect). Several
// copies may be open at once, so that measures alternate.
class TCopia {
public:
    TCopia(const QString& pasta, const QString& nome, IMensagens& msg) : m_pasta(QDir(pasta).filePath(nome))
    {
        QDir(m_pasta).removeRecursively();
        if (!QDir().mkpath(m_pasta))
            throw std::runtime_error("cannot make the copy folder");
        for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files))
            if (!QFile::copy(f.filePath(), QDir(m_pasta).filePath(f.fileName()))) {
                QDir(m_pasta).removeRecursively();
                throw std::runtime_error(("cannot copy " + f.fileName()).toStdString());
            }
        m_dm = AbrePrincipal(m_pasta, msg);
        if (!m_dm) {
            QDir(m_pasta).removeRecursively();
            throw std::runtime_error("cannot open the copy");
        }
    }
    ~TCopia()
    {
        m_dm.reset();
        QDir(m_pasta).removeRecursively();
    }
    TCopia(const TCopia&) = delete;
    TCopia& operator=(const TCopia&) = delete;
    TDMPrincipal& dm() { return *m_dm; }

private:
    QString m_pasta;
    std::unique_ptr<TDMPrincipal> m_dm;
};

// What the disk still has to write of the runs before, written now (untimed): a copy of a
// gigabyte, or a commit's pages, would otherwise be flushed in the middle of the next measure.
void esvaziaEscritas()
{
    ::sync();
}

// The supplier of the files and the codes it sells nItens products by (spread over the
// catalogue); its key.
QVariant fornecedorCasado(TDMPrincipal& dm, int nItens)
{
    QVariant codFor = Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT CM_COD_FOR FROM TAB_CAD_FOR WHERE CM_CNPJ_FOR = ?"), {kCnpj});
    if (codFor.isValid())
        return codFor;
    TUnitOfWork u(dm.DBAUTO());
    codFor = dm.Incrementa(QStringLiteral("TAB_CAD_FOR"), QStringLiteral("CM_COD_FOR"));
    Sql::Consulta(dm.DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_CNPJ_FOR) VALUES (?, ?, ?)"),
                  {codFor, QStringLiteral("DISTRIBUIDORA BENCH"), kCnpj});
    // Products spread over the catalogue, each found by its key.
    int i = 0;
    for (int cod = 7; i < nItens && cod < 10000000; cod += 1999) {
        if (!Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT CM_COD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}).isValid())
            continue;
        const int c = dm.Incrementa(QStringLiteral("TAB_FOR_NEC_PROD"), QStringLiteral("CM_COD_FOR_PROD"));
        Sql::Consulta(dm.DBAUTO(), QStringLiteral("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) "
                                                  "VALUES (?, ?, ?, ?)"),
                      {c, cod, codFor, QStringLiteral("BENCH.%1").arg(++i)});
    }
    u.Confirma();
    return codFor;
}

// The finder's suffixes of the new products are exactly those of their texts: the number of
// products that differ. Each expected suffix found by the table's key; the rows per product
// counted in one pass over the products' key range (the table has no index by product).
int diferencasDeSufixos(TDMPrincipal& dm, const std::vector<int>& novos)
{
    // One transaction for every read, never confirmed: a statement outside a unit has one of its
    // own, and each starting transaction rewrites the database's header page, synchronously.
    TUnitOfWork leitura(dm.DBAUTO());
    int diferencas = 0;
    TPreparados conferencia(dm.DBAUTO());
    QHash<int, int> esperados;
    int menor = 0, maior = 0;
    for (int c : novos) {
        QSqlQuery& p = conferencia.Consulta(QStringLiteral("SELECT CM_DES_PROD, CM_COD_ORG, CM_COD_AUT, CM_COD_FOR, CM_COD_AUT_LMP, "
                                                           "CM_COD_FOR_LMP, CM_COD_BAR FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                            {c});
        if (!p.next()) {
            ++diferencas;
            continue;
        }
        QVariantList v;
        for (int i = 0; i < 7; ++i)
            v << p.value(i);
        QSet<QString> sufixos;
        QSqlQuery& e = conferencia.Consulta(QStringLiteral("SELECT CM_SUF FROM PROD_SUFIXOS_DE(?, ?, ?, ?, ?, ?, ?)"), v);
        while (e.next())
            sufixos.insert(e.value(0).toString());
        for (const QString& suf : std::as_const(sufixos))
            if (!conferencia.Primeiro(QStringLiteral("SELECT 1 FROM TAB_PROD_SUF WHERE CM_SUF = ? AND CM_COD_EST = ?"), {suf, c}).isValid())
                ++diferencas;
        esperados.insert(c, static_cast<int>(sufixos.size()));
        menor = menor == 0 ? c : qMin(menor, c);
        maior = qMax(maior, c);
    }
    if (!esperados.isEmpty()) {
        QSqlQuery n = Sql::Consulta(dm.DBAUTO(),
                                    QStringLiteral("SELECT CM_COD_EST, COUNT(*) FROM TAB_PROD_SUF WHERE CM_COD_EST BETWEEN ? AND ? "
                                                   "GROUP BY CM_COD_EST"),
                                    {menor, maior});
        while (n.next()) {
            const int c = n.value(0).toInt();
            if (esperados.contains(c) && esperados.value(c) != n.value(1).toInt())
                ++diferencas;
        }
    }
    return diferencas;
}

int mede(const QString& pasta, int rodadas, int nItens, int nNovos, int rodadasNovos)
{
    TMensagensConsole msg;
    const QString rodada = QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000);
    int numero = 1;

    // The raw insert of as many products in one transaction: with every trigger of the table, and
    // with the finder's suffix trigger switched off (the bare insert the writer is held to).
    const auto insereBrutos = [&](TDMPrincipal& dm, int r, const QString& marca) {
        TUnitOfWork u(dm.DBAUTO());
        for (int i = 1; i <= nNovos; ++i) {
            const int c = dm.Generator(QStringLiteral("GER_COD_ESTOQUE"));
            Sql::Consulta(dm.DBAUTO(), QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, "
                                                      "CM_QTD_EST, CM_ENT_EST, CM_SAI_EST, CM_QTD_DSP, CM_QTD_RSV, CM_VAL_CMP) "
                                                      "VALUES (?, ?, 'UN', 'AT', 0, 0, 0, 0, 0, 10)"),
                          {c, QStringLiteral("PECA BRUTA %1 %2 %3 %4").arg(marca, rodada).arg(r).arg(i)});
        }
        u.Confirma();
    };

    // The import's copy: the matched file read, staged and entered (it adds no product) first.
    TCronometragem casado, leituraNovos, escritaNovos, filaNovos, bruto, brutoSemSufixos;
    int diferencas = 0;
    TCopia importacao(pasta, QStringLiteral("copia"), msg);
    TDMPrincipal& dm = importacao.dm();
    fornecedorCasado(dm, nItens);
    QStringList casados;
    for (int i = 1; i <= nItens; ++i)
        casados << QStringLiteral("BENCH.%1").arg(i);
    casado = Cronometra(rodadas, [&](int) {
        importa(dm, arquivo(casados, numero++));
        return 1.0;
    });

    // Then every item new, with unique codes per run, against the two raw inserts, each on a copy
    // of its own, in alternation: a round of the three, the writer first, as many rounds as runs
    // (the first one a warm-up, untimed), so that the load of the machine, which changes by the
    // minute, weighs alike on the writer and on the insert it is held to. The import's reading and
    // staging and its writer, which registers the products and enters them, timed apart; the
    // finder's suffixes of the new products checked after.
    TCopia copiaSemSufixos(pasta, QStringLiteral("copia_bruta"), msg);
    {
        QSqlQuery q(copiaSemSufixos.dm().DBAUTO());
        Executa(q, QStringLiteral("ALTER TRIGGER TAB_CAD_PROD_SUF_AIUD INACTIVE"));
    }
    TCopia copiaComSufixos(pasta, QStringLiteral("copia_gatilhos"), msg);
    esvaziaEscritas();
    const double escritosAntes = gigabytesEscritos();
    std::vector<int> novos;
    std::vector<double> razoes; // each round's raw insert (suffix trigger off) over its writer
    for (int r = 0; r <= rodadasNovos; ++r) {
        QStringList codigos;
        for (int i = 1; i <= nNovos; ++i)
            codigos << QStringLiteral("N%1R%2I%3").arg(rodada).arg(r).arg(i);
        const QByteArray xml = arquivo(codigos, numero++);
        TImportaXml imp(dm);
        QString erro;
        QElapsedTimer t;
        t.start();
        if (!imp.Le(xml, &erro))
            throw std::runtime_error(erro.toStdString());
        const double le = t.nsecsElapsed() / 1e6;
        t.restart();
        imp.Conclui({});
        const double escreve = t.nsecsElapsed() / 1e6;
        // The finder's suffixes of the new products are written by the queue's worker the
        // import started after its commit, while its user goes on: waited for here (timed
        // apart), so the next measure does not share the disk with it.
        t.restart();
        if (!FilaSufixos::Aguarda())
            throw std::runtime_error("the suffix worker did not end");
        if (const QString e = FilaSufixos::Progresso().sErro; !e.isEmpty())
            throw std::runtime_error(("the suffix worker failed: " + e).toStdString());
        const double fila = t.nsecsElapsed() / 1e6;
        for (int c : std::as_const(imp.novosProdutos))
            novos.push_back(c);
        esvaziaEscritas();

        t.restart();
        insereBrutos(copiaSemSufixos.dm(), r, QStringLiteral("S"));
        const double semSufixos = t.nsecsElapsed() / 1e6;
        esvaziaEscritas();
        t.restart();
        insereBrutos(copiaComSufixos.dm(), r, QStringLiteral("T"));
        const double comSufixos = t.nsecsElapsed() / 1e6;
        esvaziaEscritas();
        if (r > 0) {
            leituraNovos.tempos.push_back(le);
            escritaNovos.tempos.push_back(escreve);
            filaNovos.tempos.push_back(fila);
            brutoSemSufixos.tempos.push_back(semSufixos);
            bruto.tempos.push_back(comSufixos);
            razoes.push_back(semSufixos / escreve);
        }
    }
    diferencas = diferencasDeSufixos(dm, novos);
    for (TCronometragem* c : {&leituraNovos, &escritaNovos, &filaNovos, &brutoSemSufixos, &bruto}) {
        std::sort(c->tempos.begin(), c->tempos.end());
        c->linhas = 1;
    }
    std::sort(razoes.begin(), razoes.end());
    const double escritosRodadas = gigabytesEscritos() - escritosAntes;

    const double escritos = gigabytesEscritos();
    const QString extra = QStringLiteral(", %1 items").arg(nItens);
    const QString extraNovos = QStringLiteral(", %1 items").arg(nNovos);
    saida << LinhaCronometragem(QStringLiteral("XML read, staged and entered (items matched)"), casado, extra) << Alvo(casado, 1000)
          << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("XML read and staged (every item a new product)"), leituraNovos, extraNovos)
          << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("entry written, every item a new product registered"), escritaNovos, extraNovos)
          << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("their finder suffixes, written by the worker after the commit"), filaNovos,
                                extraNovos)
          << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("raw insert of as many products"), bruto, extraNovos) << Qt::endl;
    saida << LinhaCronometragem(QStringLiteral("raw insert of as many products, suffix trigger off"), brutoSemSufixos, extraNovos)
          << Qt::endl;
    const auto mediana = [](const TCronometragem& c) { return c.tempos.empty() ? 0.0 : c.tempos[c.tempos.size() / 2]; };
    const double mEscrita = mediana(escritaNovos);
    // The rate of each round (its raw insert over its writer, measured one after the other), the
    // rate of the medians, and the rate against the fastest raw insert of all.
    const double taxa = razoes.empty() ? 0 : razoes[razoes.size() / 2];
    const double taxaMedianas = mEscrita > 0 ? mediana(brutoSemSufixos) / mEscrita : 0;
    const double taxaMaisRapido = mEscrita > 0 && !brutoSemSufixos.tempos.empty() ? brutoSemSufixos.tempos.front() / mEscrita : 0;
    const double taxaComSufixos = mEscrita > 0 ? mediana(bruto) / mEscrita : 0;
    saida << QStringLiteral("new products through the import's writer: %1 % of the raw insert rate with the suffix trigger off "
                            "(the median of the rounds' rates, which spread %2-%3 %)%4; %5 % by the medians, %6 % against the "
                            "fastest raw run; %7 % of the raw rate with every trigger")
                 .arg(taxa * 100, 0, 'f', 1)
                 .arg(razoes.empty() ? 0.0 : razoes.front() * 100, 0, 'f', 1)
                 .arg(razoes.empty() ? 0.0 : razoes.back() * 100, 0, 'f', 1)
                 .arg(taxa >= 0.5 ? QStringLiteral("  [within the 50 % target]") : QStringLiteral("  [UNDER the 50 % target]"))
                 .arg(taxaMedianas * 100, 0, 'f', 1)
                 .arg(taxaMaisRapido * 100, 0, 'f', 1)
                 .arg(taxaComSufixos * 100, 0, 'f', 1)
          << Qt::endl;
    const double mFila = mediana(filaNovos);
    if (mEscrita + mFila > 0)
        saida << QStringLiteral("the writer and the worker after it together: %1 % of the raw insert rate with every trigger")
                     .arg(mediana(bruto) / (mEscrita + mFila) * 100, 0, 'f', 1)
              << Qt::endl;
    saida << QStringLiteral("written to disk by the run: %1 GB (the three copies of the catalogue included), %2 GB of them by "
                            "the rounds of new items")
                 .arg(escritos, 0, 'f', 1)
                 .arg(escritosRodadas, 0, 'f', 1)
          << Qt::endl;
    saida << QStringLiteral("finder suffixes of the new products: %1").arg(diferencas == 0 ? QStringLiteral("exact")
                                                                                          : QStringLiteral("%1 DIFFERENCES").arg(diferencas))
          << Qt::endl;
    return diferencas == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const auto n = [&](int i, int padrao) { return a.size() > i && a.at(i).toInt() > 0 ? a.at(i).toInt() : padrao; };
    try {
        if (a.size() >= 3 && a.at(1) == QLatin1String("gera"))
            return GeraProdutos(a.at(2), TTamanhos{}, saida);
        if (a.size() >= 3 && a.at(1) == QLatin1String("mede"))
            return mede(a.at(2), n(3, 15), n(4, 100), n(5, 10000), n(6, 5));
    } catch (const std::exception& e) {
        saida << "failed: " << e.what() << Qt::endl;
        return 1;
    }
    saida << "usage: importaxml_bench gera <folder> | mede <folder> [runs] [items] [new items] [runs of the new items]" << Qt::endl;
    return 2;
}
