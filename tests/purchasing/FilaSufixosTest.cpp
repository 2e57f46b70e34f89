// The XML import's new products leave their finder suffixes to the queue's worker: while they
// wait, the three finders (the general finder, the register's search and the main window's quick
// search) find them as they find any product; the worker then writes exactly the suffixes of
// their texts, also when another station changed or deleted one meanwhile, when two stations'
// workers run at once, and after a program killed in the middle of a batch.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ChaveAcesso.h"
#include "principal/AuxPesq.h"
#include "products/BuscaCadProd.h"
#include "products/FilaSufixos.h"
#include "products/PesqProdGeral.h"
#include "products/SufixosAdiados.h"
#include "purchasing/ImportaXml.h"
#include "support/Ambiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A supplier's NF-e whose items are all new products: (code, description) each.
QByteArray notaFilaSufixos(const QList<std::pair<const char*, const char*>>& itens, int numero = 1)
{
    const QString cnpj = s("11222333000181");
    QString chave = s("432411") + cnpj + s("55001") + s("%1").arg(numero, 9, 10, QLatin1Char('0')) + s("110203040");
    int dv = 0;
    zvAuxiliar::CalcularDigitoChave(dv, chave);
    chave += QString::number(dv);
    QString x = s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                  "<NFe><infNFe versao=\"4.00\" Id=\"NFe%1\"><ide><mod>55</mod><serie>1</serie><nNF>%2</nNF>"
                  "<dhEmi>2024-11-20T08:00:00-03:00</dhEmi><tpAmb>1</tpAmb><finNFe>1</finNFe></ide><emit><CNPJ>%3</CNPJ>"
                  "<xNome>DISTRIBUIDORA FILA</xNome><enderEmit><xLgr>RUA</xLgr><nro>1</nro><xBairro>B</xBairro>"
                  "<cMun>4314902</cMun><xMun>PORTO ALEGRE</xMun><UF>RS</UF><CEP>90000000</CEP></enderEmit><IE>1</IE></emit>")
                    .arg(chave)
                    .arg(numero)
                    .arg(cnpj);
    int n = 0;
    for (const auto& [codigo, descricao] : itens)
        x += s("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>%3</xProd><NCM>87089990</NCM>"
               "<CFOP>5405</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>10.0000000000</vUnCom><vProd>10.00</vProd></prod>"
               "<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST></ICMS00></ICMS></imposto></det>")
                 .arg(++n)
                 .arg(s(codigo), s(descricao));
    x += s("<total><ICMSTot><vProd>%1.00</vProd><vNF>%1.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
           "</infNFe></NFe></nfeProc>")
             .arg(10 * n);
    return x.toUtf8();
}

// The products an import of those items registered, their suffixes left in the queue.
QList<int> importaNaFila(TDMPrincipal& dm, const QList<std::pair<const char*, const char*>>& itens, int numero = 1)
{
    TImportaXml imp(dm);
    imp.bIniciaFila = false;
    QString erro;
    if (!imp.Le(notaFilaSufixos(itens, numero), &erro))
        throw std::runtime_error(erro.toStdString());
    imp.MarcaNovoFornecedor(numero == 1);
    if (numero != 1)
        imp.SelecionaFornecedor(imp.FornecedorDoXml());
    imp.Conclui({});
    return imp.novosProdutos;
}

QSet<QString> conjunto(QSqlQuery& q)
{
    QSet<QString> r;
    while (q.next())
        r.insert(q.value(0).toString());
    return r;
}

// The suffixes the table keeps for a product, and those of its texts as they stand.
QSet<QString> guardados(const QSqlDatabase& db, int produto)
{
    QSqlQuery q(db);
    q.prepare(s("SELECT CM_SUF FROM TAB_PROD_SUF WHERE CM_COD_EST = ?"));
    q.addBindValue(produto);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return conjunto(q);
}

QSet<QString> dosTextos(const QSqlDatabase& db, int produto)
{
    QSqlQuery q(db);
    q.prepare(s("SELECT X.CM_SUF FROM TAB_CAD_PROD P, PROD_SUFIXOS_DE(P.CM_DES_PROD, P.CM_COD_ORG, P.CM_COD_AUT, P.CM_COD_FOR, "
                "P.CM_COD_AUT_LMP, P.CM_COD_FOR_LMP, P.CM_COD_BAR) X WHERE P.CM_COD_EST = ?"));
    q.addBindValue(produto);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return conjunto(q);
}

void escreveFila(const QSqlDatabase& db)
{
    while (SufixosAdiados::ProcessaFila(db, 2) > 0) {
    }
}

const QList<std::pair<const char*, const char*>> kItensFila = {
    {"QX-101", "PASTILHA CERAMICA DIANTEIRA"}, {"QX-102", "JUNTA DO CABECOTE"}, {"QX-103", "SENSOR DE ROTACAO"},
    {"QX-104", "BOMBA DAGUA REFORCADA"},
};

class FilaSufixosTeste : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        // A product of the register, its suffixes written by its own save.
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_STA_TUS, CM_DESTINACAO, CM_UNI_DAD) "
                "VALUES (601, 'PASTILHA SEMIMETALICA', 'PM-1', 'AT', 'VENDA', 'UN')"));
    }
    int naFila() { return SufixosAdiados::NaFila(b.dm->DBAUTO()); }
    void confereExatos(const QList<int>& produtos)
    {
        for (int p : produtos) {
            SCOPED_TRACE(p);
            EXPECT_EQ(guardados(b.dm->DBAUTO(), p), dosTextos(b.dm->DBAUTO(), p));
        }
    }
};

// What each finder lists for a run inside a word, through the suffixes (its candidate path).
struct TAchados {
    QList<int> geral, cadastro;
    int rapida = 0;
    bool bSufixosGeral = false, bSufixosCadastro = false;
};

TAchados procura(TDMPrincipal& dm, const char* texto)
{
    TAchados r;
    TPesqProdGeral geral(dm);
    geral.iDensa = 1000000;
    TModeloProdutos m;
    TPesqProdGeral::TFiltro f;
    f.sTexto = s(texto);
    f.modo = TPesqProdGeral::TModoTexto::Tem;
    geral.Filtra(f, m);
    while (m.canFetchMore())
        m.fetchMore();
    for (int i = 0; i < m.rowCount(); ++i)
        r.geral << m.Campo(i, s("CM_COD_EST")).toInt();
    r.bSufixosGeral = geral.bUsouSufixos;

    TBuscaCadProd busca(dm);
    busca.iDensa = 1000000;
    TModeloBuscaCadProd modelo(dm);
    busca.Pesquisa({s(texto), TBuscaCadProd::CodigosDescricao, true, false}, modelo);
    modelo.FetchAll();
    for (int i = 0; i < modelo.rowCount(); ++i)
        r.cadastro << modelo.CodEst(i);
    r.bSufixosCadastro = busca.bUsouSufixos;

    for (const AuxPesq::TTipo& t : AuxPesq::CarregaPesq(dm.DBAUTO(), s(texto)))
        if (t.sTipo == s("PROD"))
            r.rapida = t.iQtd;
    return r;
}

} // namespace

TEST_F(FilaSufixosTeste, NewProductsOfAnImportWaitInTheQueueAndEveryFinderFindsThemMeanwhile)
{
    const QList<int> novos = importaNaFila(*b.dm, kItensFila);
    ASSERT_EQ(novos.size(), 4);
    // Committed with the products, and not one suffix row written by the import.
    EXPECT_EQ(naFila(), 4);
    for (int p : novos)
        EXPECT_TRUE(guardados(b.dm->DBAUTO(), p).isEmpty()) << p;

    struct TCaso {
        const char* texto;
        QList<int> esperados; // in description order
    };
    const QList<TCaso> casos = {
        {"ASTILH", {novos.at(0), 601}}, // a waiting product beside one with its suffixes
        {"ABECOT", {novos.at(1)}},
        {"OTACA", {novos.at(2)}},
        {"DAGUA REF", {novos.at(3)}},
        {"INEXISTENTE", {}},
    };
    const auto confere = [&](const char* quando) {
        for (const TCaso& c : casos) {
            SCOPED_TRACE(std::string(quando) + ": " + c.texto);
            const TAchados a = procura(*b.dm, c.texto);
            EXPECT_EQ(a.geral, c.esperados);
            EXPECT_EQ(a.cadastro, c.esperados);
            EXPECT_EQ(a.rapida, c.esperados.size());
            EXPECT_TRUE(a.bSufixosGeral);
            EXPECT_TRUE(a.bSufixosCadastro);
        }
    };
    confere("waiting");

    // The worker, started as the import starts it, empties the queue with the texts' suffixes.
    FilaSufixos::Inicia(b.dm->DBAUTO());
    ASSERT_TRUE(FilaSufixos::Aguarda(120000));
    const FilaSufixos::TProgresso p = FilaSufixos::Progresso();
    EXPECT_FALSE(p.bAtivo);
    EXPECT_TRUE(p.sErro.isEmpty()) << p.sErro.toStdString();
    EXPECT_EQ(p.iFeitos, 4);
    EXPECT_EQ(naFila(), 0);
    confereExatos(novos);
    EXPECT_TRUE(guardados(b.dm->DBAUTO(), novos.at(1)).contains(s("CABECOTE")));
    confere("written");
    EXPECT_TRUE(FilaSufixos::TextoProgresso(p).isEmpty());
}

TEST_F(FilaSufixosTeste, TheImportStartsTheWorkerAfterItsCommitAndMarksItsStagedRowsEntered)
{
    TImportaXml imp(*b.dm);
    QString erro;
    ASSERT_TRUE(imp.Le(notaFilaSufixos(kItensFila), &erro)) << erro.toStdString();
    imp.MarcaNovoFornecedor(true);
    imp.Conclui({});
    ASSERT_TRUE(FilaSufixos::Aguarda(120000));
    EXPECT_EQ(naFila(), 0);
    confereExatos(imp.novosProdutos);
    // The staged rows now name the products they entered, as the items do.
    ASSERT_EQ(imp.itens.size(), 4);
    for (const TItemXml& it : std::as_const(imp.itens)) {
        const QVariantMap r = b.Linha(s("SELECT CM_COD_EST, CM_CAD_NOVO, CM_DES_CRI FROM TAB_ITE_XML WHERE CM_COD_ITE_XML = ?"),
                                      {it.iCodIteXml});
        EXPECT_EQ(r.value(s("CM_COD_EST")).toInt(), it.iCodEst);
        EXPECT_TRUE(imp.novosProdutos.contains(it.iCodEst));
        EXPECT_EQ(r.value(s("CM_CAD_NOVO")).toString(), s("N"));
        EXPECT_EQ(r.value(s("CM_DES_CRI")).toString(), it.sDesCri);
    }
}

// A file of many new products, one code repeated: every staged row of the station names the
// product it entered, across the blocks the link is written in; another station's staging is left
// as it was.
TEST_F(FilaSufixosTeste, EveryStagedRowOfALargeImportNamesItsProductAndAnotherStationsRowsStayAsTheyWere)
{
    const QString propria = b.dm->sNomePC;
    const QString estacao = b.dm->NomePCImpCaixa();
    b.dm->sNomePC = s("OUTRA ESTACAO");
    {
        TImportaXml outra(*b.dm);
        QString erro;
        ASSERT_TRUE(outra.Le(notaFilaSufixos(kItensFila, 7), &erro)) << erro.toStdString();
    }
    b.dm->sNomePC = propria;
    const auto daOutra = [&] {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT CM_COD_ITE_XML, COALESCE(CM_COD_EST, -99), COALESCE(CM_CAD_NOVO, '?') FROM TAB_ITE_XML "
                    "WHERE CM_ESTACAO = 'OUTRA ESTACAO' ORDER BY CM_COD_ITE_XML"));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString() + s(" ") + q.value(1).toString() + s(" ") + q.value(2).toString();
        return linhas;
    };
    const QStringList antes = daOutra();
    ASSERT_EQ(antes.size(), kItensFila.size());

    // 150 codes (two whole blocks and a part of one), the 10th one again as the last item.
    QList<QByteArray> textos;
    for (int i = 1; i <= 150; ++i)
        textos << QByteArray("LT-") + QByteArray::number(i) << QByteArray("PECA DO LOTE ") + QByteArray::number(i);
    textos << textos.at(18) << QByteArray("PECA DO LOTE 10 DE NOVO");
    QList<std::pair<const char*, const char*>> itens;
    for (qsizetype i = 0; i < textos.size(); i += 2)
        itens.emplaceBack(textos.at(i).constData(), textos.at(i + 1).constData());

    TImportaXml imp(*b.dm);
    imp.bIniciaFila = false;
    QString erro;
    ASSERT_TRUE(imp.Le(notaFilaSufixos(itens), &erro)) << erro.toStdString();
    imp.MarcaNovoFornecedor(true);
    ASSERT_EQ(imp.CodigosRepetidos(), QStringList{s("LT-10")});
    const QList<int> repetidos = imp.ItensDoCodigo(s("LT-10"));
    ASSERT_EQ(repetidos.size(), 2);
    imp.Conclui({{s("LT-10"), repetidos.at(0)}});
    EXPECT_EQ(imp.novosProdutos.size(), 150);

    ASSERT_EQ(imp.itens.size(), 151);
    QSet<int> produtos;
    for (const TItemXml& it : std::as_const(imp.itens)) {
        const QVariantMap r = b.Linha(s("SELECT CM_COD_EST, CM_CAD_NOVO, CM_ESTACAO FROM TAB_ITE_XML WHERE CM_COD_ITE_XML = ?"),
                                      {it.iCodIteXml});
        EXPECT_EQ(r.value(s("CM_COD_EST")).toInt(), it.iCodEst) << it.sCodProd.toStdString();
        EXPECT_TRUE(imp.novosProdutos.contains(it.iCodEst)) << it.sCodProd.toStdString();
        EXPECT_EQ(r.value(s("CM_CAD_NOVO")).toString(), s("N"));
        EXPECT_EQ(r.value(s("CM_ESTACAO")).toString(), estacao);
        if (it.sCodProd != s("LT-10"))
            produtos.insert(it.iCodEst);
    }
    EXPECT_EQ(produtos.size(), 149);
    EXPECT_EQ(imp.itens.at(9).iCodEst, imp.itens.at(150).iCodEst);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(DISTINCT CM_COD_EST) FROM TAB_ITE_XML WHERE CM_ESTACAO = ?"), {estacao}).toInt(), 150);
    EXPECT_EQ(daOutra(), antes);
}

// Another station changes and deletes waiting products while the worker writes them, in both
// orders: its save never waits for the worker, and the worker's next batch mends what it wrote
// from the texts it had read.
TEST_F(FilaSufixosTeste, AProductChangedOrDeletedByAnotherStationWhileItWaitsEndsWithTheSuffixesOfWhatItIs)
{
    const QList<int> novos = importaNaFila(*b.dm, kItensFila);
    ASSERT_EQ(novos.size(), 4);
    QSqlDatabase estacao = QSqlDatabase::cloneDatabase(b.dm->DBAUTO(), s("fila-estacao-2"));
    QSqlDatabase trabalhador = QSqlDatabase::cloneDatabase(b.dm->DBAUTO(), s("fila-trabalhador"));
    ASSERT_TRUE(estacao.open()) << estacao.lastError().text().toStdString();
    ASSERT_TRUE(trabalhador.open()) << trabalhador.lastError().text().toStdString();
    const auto executa = [](const QSqlDatabase& db, const QString& sql, const QVariantList& v) {
        QSqlQuery q(db);
        if (!q.prepare(sql))
            throw TErroBanco(q.lastError());
        for (const QVariant& x : v)
            q.addBindValue(x);
        if (!q.exec())
            throw TErroBanco(q.lastError());
    };
    {
        // The station's change is not committed while the worker reads and writes the old texts.
        TUnitOfWork u(estacao);
        executa(estacao, s("UPDATE TAB_CAD_PROD SET CM_DES_PROD = 'JUNTA DA TAMPA DE VALVULAS' WHERE CM_COD_EST = ?"), {novos.at(1)});
        executa(estacao, s("DELETE FROM TAB_ITE_NF WHERE CM_COD_EST = ?"), {novos.at(2)});
        executa(estacao, s("DELETE FROM TAB_FOR_NEC_PROD WHERE CM_COD_EST = ?"), {novos.at(2)});
        executa(estacao, s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {novos.at(2)});
        EXPECT_EQ(SufixosAdiados::ProcessaFila(trabalhador, 100), 4);
        u.Confirma();
    }
    EXPECT_TRUE(guardados(b.dm->DBAUTO(), novos.at(1)).contains(s("CABECOTE"))); // written from the text it read
    // The worker's batch is not committed while the station saves: the save goes through.
    const QList<int> segunda = importaNaFila(*b.dm, {{"QX-105", "RADIADOR DAGUA REFORCADO"}}, 2);
    ASSERT_EQ(segunda.size(), 1);
    {
        TUnitOfWork w(trabalhador);
        ASSERT_GT(SufixosAdiados::ProcessaFila(trabalhador, 100), 0);
        TUnitOfWork u(estacao);
        executa(estacao, s("UPDATE TAB_CAD_PROD SET CM_DES_PROD = 'BOMBA DE OLEO', CM_COD_AUT = 'BO-7' WHERE CM_COD_EST = ?"),
                {segunda.at(0)});
        u.Confirma();
        w.Confirma();
    }
    EXPECT_TRUE(guardados(b.dm->DBAUTO(), segunda.at(0)).contains(s("DAGUA")));
    escreveFila(trabalhador);
    EXPECT_EQ(naFila(), 0);
    confereExatos(novos + segunda);
    EXPECT_FALSE(guardados(b.dm->DBAUTO(), novos.at(1)).contains(s("CABECOTE")));
    EXPECT_TRUE(guardados(b.dm->DBAUTO(), novos.at(1)).contains(s("VALVULAS")));
    EXPECT_TRUE(guardados(b.dm->DBAUTO(), novos.at(2)).isEmpty());
    EXPECT_FALSE(guardados(b.dm->DBAUTO(), segunda.at(0)).contains(s("DAGUA")));
    EXPECT_TRUE(guardados(b.dm->DBAUTO(), segunda.at(0)).contains(s("BO-7")));
    // Out of the queue, a product's save keeps its own suffixes again.
    executa(estacao, s("UPDATE TAB_CAD_PROD SET CM_DES_PROD = 'JUNTA DO CARTER' WHERE CM_COD_EST = ?"), {novos.at(1)});
    EXPECT_EQ(naFila(), 0);
    confereExatos(novos + segunda);
    estacao.close();
    trabalhador.close();
    estacao = trabalhador = QSqlDatabase();
    QSqlDatabase::removeDatabase(s("fila-estacao-2"));
    QSqlDatabase::removeDatabase(s("fila-trabalhador"));
}

// A batch writes the rows of the products queued as new all at once, without looking each one up:
// one of them that has its rows already (here the register's product, queued as new by hand, as
// a worker that read a newer text leaves it) neither fails the batch nor gets a row twice, and
// the waiting rows after the batch's limit wait for the next one.
TEST_F(FilaSufixosTeste, ABatchOfNewProductsWithOneWrittenAlreadyWritesEachRowOnce)
{
    const QList<int> novos = importaNaFila(*b.dm, kItensFila);
    ASSERT_EQ(novos.size(), 4);
    b.Sql(s("INSERT INTO TAB_PROD_SUF_FILA (CM_COD_FILA, CM_COD_EST) VALUES (NEXT VALUE FOR GER_PROD_SUF_FILA, 601)"));
    const QSet<QString> antes = guardados(b.dm->DBAUTO(), 601);
    ASSERT_FALSE(antes.isEmpty());
    ASSERT_EQ(naFila(), 5);

    EXPECT_EQ(SufixosAdiados::ProcessaFila(b.dm->DBAUTO(), 3), 3);
    EXPECT_EQ(naFila(), 2);
    EXPECT_EQ(SufixosAdiados::ProcessaFila(b.dm->DBAUTO(), 100), 2);
    EXPECT_EQ(naFila(), 0);
    EXPECT_EQ(SufixosAdiados::ProcessaFila(b.dm->DBAUTO(), 100), 0);
    confereExatos(novos + QList<int>{601});
    EXPECT_EQ(guardados(b.dm->DBAUTO(), 601), antes);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PROD_SUF WHERE CM_COD_EST = 601")).toInt(), antes.size());
}

TEST_F(FilaSufixosTeste, TwoStationsWorkersAtOnceWriteEveryWaitingProductOnce)
{
    QList<std::pair<const char*, const char*>> itens;
    QList<QByteArray> textos;
    for (int i = 0; i < 40; ++i) {
        textos << QByteArray("QY-") + QByteArray::number(i) << QByteArray("CABO DE VELA CONJUNTO ") + QByteArray::number(i);
    }
    for (int i = 0; i < 40; ++i)
        itens.append(std::pair<const char*, const char*>(textos.at(2 * i).constData(), textos.at(2 * i + 1).constData()));
    const QList<int> novos = importaNaFila(*b.dm, itens);
    ASSERT_EQ(novos.size(), 40);
    const std::vector<std::string> erros = EstacoesJuntas(2, [](TDMPrincipal& dm, int) {
        // A worker that meets the other's rows gives up its batch; here it tries again.
        for (int tentativas = 0; tentativas < 200; ++tentativas) {
            try {
                if (SufixosAdiados::ProcessaFila(dm.DBAUTO(), 3) == 0)
                    return;
            } catch (const TErroBanco&) {
            }
        }
        throw std::runtime_error("the queue did not empty");
    });
    EXPECT_EQ(erros, std::vector<std::string>({"", ""}));
    EXPECT_EQ(naFila(), 0);
    confereExatos(novos);
}

// The child run of the next test: a program's worker in the middle of its batch, killed there.
TEST(FilaSufixosFilho, WorkerHeldInTheMiddleOfItsBatch)
{
    const QByteArray marca = qgetenv("QUELLOX_FILA_FILHO");
    if (marca.isEmpty())
        GTEST_SKIP() << "run by FilaSufixosTeste.ABatchKilledWithItsProgramLeavesTheQueueWholeAndTheNextStartWritesIt";
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas);
    TUnitOfWork u(dm.DBAUTO());
    ASSERT_GT(SufixosAdiados::ProcessaFila(dm.DBAUTO(), 100), 0);
    QFile f(QString::fromLocal8Bit(marca));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (;;)
        QThread::sleep(1);
}

TEST_F(FilaSufixosTeste, ABatchKilledWithItsProgramLeavesTheQueueWholeAndTheNextStartWritesIt)
{
    const QList<int> novos = importaNaFila(*b.dm, kItensFila);
    ASSERT_EQ(naFila(), 4);
    b.dm.reset(); // the program that imported has closed

    const QString marca = b.inst.Caminho(s("lote-aberto"));
    QProcess filho;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(s("QUELLOX_FILA_FILHO"), marca);
    filho.setProcessEnvironment(amb);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(), {s("--gtest_filter=FilaSufixosFilho.*")});
    ASSERT_TRUE(filho.waitForStarted());
    for (int i = 0; i < 1200 && !QFile::exists(marca) && filho.state() == QProcess::Running; ++i)
        filho.waitForFinished(100);
    ASSERT_TRUE(QFile::exists(marca)) << filho.readAll().toStdString();
    filho.kill();
    ASSERT_TRUE(filho.waitForFinished(30000));

    // The next start: the batch left nothing, and the start's worker writes every waiting row.
    b.dm = std::make_unique<TDMPrincipal>(b.msg);
    b.dm->AtualizaDatabase();
    ASSERT_FALSE(b.dm->bProblemas);
    EXPECT_EQ(naFila(), 4);
    for (int p : novos)
        EXPECT_TRUE(guardados(b.dm->DBAUTO(), p).isEmpty()) << p;
    EXPECT_TRUE(FilaSufixos::Retoma(b.dm->DBAUTO()));
    ASSERT_TRUE(FilaSufixos::Aguarda(120000));
    EXPECT_TRUE(FilaSufixos::Progresso().sErro.isEmpty()) << FilaSufixos::Progresso().sErro.toStdString();
    EXPECT_EQ(naFila(), 0);
    confereExatos(novos);
    EXPECT_FALSE(FilaSufixos::Retoma(b.dm->DBAUTO()));
}
