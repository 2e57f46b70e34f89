// The SPED Fiscal and SINTEGRA books over a real database: a company, an accountant, customers with CPF and
// CNPJ, a supplier, issued NF-e (authorised, cancelled, denied, one of the next month) and an
// NFC-e whose XML the NF-e writer made, a supplier's purchase XML, a voided range and a product
// with stock. The checks as rows expected, the whole file against the layout table, the bytes,
// the saving rules and the accountants' one "Usar" mark.
#include "books/Contador.h"
#include "books/FrmSelContador.h"
#include "books/FrmSped.h"
#include "books/FrmSintegra.h"
#include "books/GeradorSped.h"
#include "books/GeradorSintegra.h"
#include "core/Codificacao.h"
#include "dfe/NFeExemplo.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFeW.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "database/Sql.h"
#include "support/Ambiente.h"
#include "support/CalendarioTeste.h"
#include "support/FixturaNFe.h"
#include "support/FusoDoProcesso.h"
#include "support/Janela.h"
#include "support/LayoutLivros.h"
#include "principal/FrmBotoes.h"
#include "ui/AcoesLancamento.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace livros_banco_teste {

using LeituraSped::TProblema;

// The sample note of that many items numbered nNF, issued on that day at that hour.
TNFe notaDoDia(int iItens, int modelo, int nNF, const QDate& emissao, int iHora)
{
    TNFe nfe = NFeExemplo(iItens, modelo);
    nfe.Ide.nNF = nNF;
    nfe.Ide.dEmi = ZvUtil::DateTimeToDays(QDateTime(emissao, QTime(iHora, 0)));
    nfe.Ide.dSaiEnt = 0;
    return nfe;
}

QByteArray xmlDe(TNFe nfe)
{
    TNFeW w(nfe);
    w.GerarXml();
    return w.Gerador().ArquivoFormatoXML;
}

QByteArray xmlEmitido(int nNF, const QDate& emissao, int modelo) { return xmlDe(notaDoDia(2, modelo, nNF, emissao, 10)); }

// A supplier's NF-e of one item (R$ 45,50, ICMS 18 %: 8,19) to the shop.
TNFe notaCompra(int nNF, const QDate& emissao)
{
    TNFe nfe = notaDoDia(1, 55, nNF, emissao, 9);
    nfe.Emit.CNPJCPF = QStringLiteral("12345678000195");
    nfe.Emit.IE = QStringLiteral("110042490114");
    nfe.Dest.CNPJCPF = QStringLiteral("11222333000181");
    return nfe;
}

// That NF-e as its XML reaches the shop.
QByteArray xmlCompra(int nNF, const QDate& emissao) { return xmlDe(notaCompra(nNF, emissao)); }

QByteArray arquivo(const char* nome)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/") + QString::fromLatin1(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList comRegistro(const QStringList& linhas, const char* reg)
{
    QStringList r;
    for (const QString& l : linhas)
        if (Sped::RegistroDe(l) == QLatin1String(reg))
            r << l;
    return r;
}

// The problems grid's rows, each its first two columns ("PENDENTE NF-e").
QStringList localECampo(const QTableView* grade)
{
    QStringList r;
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        r << grade->model()->index(i, 0).data().toString() + QLatin1Char(' ') + grade->model()->index(i, 1).data().toString();
    return r;
}

class LivrosBanco : public ::testing::Test {
protected:
    TTesteBanco b;
    int iCli = 0, iCpf = 0, iFor = 0, iContador = 0;
    const QDate maio{2017, 5, 10};

    void SetUp() override
    {
        TDMPrincipal& dm = *b.dm;
        FixturaNFe::Empresa(dm);
        iCli = FixturaNFe::ClienteSP(dm);
        iCpf = FixturaNFe::ClienteMG(dm);
        iFor = FixturaNFe::Fornecedor(dm);
        b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_LGR_DRO = CM_END_CLI, CM_COD_PAIS = '1058'"));
        // The supplier of the purchase XML, as its register holds it.
        b.Sql(QStringLiteral("UPDATE TAB_CAD_FOR SET CM_COD_PAIS = '1058', CM_CNPJ_FOR = '12345678000195', "
                             "CM_IE_FOR = '110042490114'"));
        Contador::TContador c;
        c.sNome = QStringLiteral("Maria Contadora");
        c.sCpf = QStringLiteral("529.982.247-25");
        c.sCrc = QStringLiteral("SP123456");
        c.sEmail = QStringLiteral("Maria@Contabil.com.br");
        c.sCodMun = QStringLiteral("3550308");
        c.sCid = QStringLiteral("SÃO PAULO");
        iContador = Contador::Salva(dm, c);
        Contador::MarcaUsar(dm.DBAUTO(), iContador, true);
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_NCM, CM_CEST, CM_VAL_CUST, "
                             "CM_VAL_CMP) VALUES (10, 'PASTILHA DIANTEIRA', 'UN', '87083090', '0100100', 10.50, 9)"));
        emitido(1, 101, maio, QStringLiteral("55"), QStringLiteral("AT"), iCli);
        emitido(2, 102, maio, QStringLiteral("55"), QStringLiteral("CN"), iCpf);
        emitido(3, 103, maio, QStringLiteral("55"), QStringLiteral("DN"), iCli);
        emitido(4, 104, maio, QStringLiteral("65"), QStringLiteral("AT"), 1);
        emitido(5, 105, QDate(2017, 6, 2), QStringLiteral("55"), QStringLiteral("AT"), iCli);
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_COD_FOR, CM_CHV_NFE, CM_DAT_EMI, CM_TEM_NFE, CM_XML) "
                             "VALUES (1, '1234', ?, '35260312345678000195550010000012341123456786', ?, 'S', ?)"),
              {iFor, maio, arquivo("nfe_compra/nfe_compra_400.xml")});
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT, "
                             "CM_NUM_ITE_XML, CM_CFOP_ENT_SPED) VALUES (1, 1, 10, 3, ?, 1, '1403')"), {maio});
        b.Sql(QStringLiteral("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, "
                             "CM_DAT_PRT) VALUES (1, '55', '001', 15, 17, ?)"), {maio});
    }

    void emitido(int iCod, int nNF, const QDate& d, const QString& mod, const QString& status, int iCodCli)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, "
                             "CM_DAT_EMI, CM_COD_CLI, CM_COD_FOR, CM_COD_SEG, CM_INFO_DEST, CM_XML_ENTRG) "
                             "VALUES (?, ?, ?, 1, 1, ?, ?, 0, 0, 'N', ?)"),
              {iCod, mod, nNF, d, iCodCli, xmlEmitido(nNF, d, mod.toInt())});
        b.Sql(QStringLiteral("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
              {iCod, iCod, status});
    }

    TGeradorSped gerador()
    {
        TGeradorSped g(b.dm->DBAUTO());
        g.cfg.dIni = QDate(2017, 5, 1);
        g.cfg.dFim = QDate(2017, 5, 31);
        return g;
    }
};

TEST_F(LivrosBanco, ArquivoInteiroSegueOLayoutEEhOMesmoDuasVezes)
{
    TGeradorSped g = gerador();
    const ValidacoesSped::TResultado v = g.Valida();
    QList<TProblema> problemas;
    const QStringList linhas = g.Gera(v, problemas);
    EXPECT_TRUE(problemas.isEmpty());
    EXPECT_TRUE(FalhasLayoutSped(linhas).isEmpty()) << FalhasLayoutSped(linhas).join(QLatin1Char('\n')).toStdString();

    const QStringList c100 = comRegistro(linhas, "C100");
    QStringList situacoes, numeros;
    for (const QString& l : c100) {
        situacoes << l.section(QLatin1Char('|'), 6, 6);
        numeros << l.section(QLatin1Char('|'), 8, 8);
    }
    // Authorised, cancelled, denied, the NFC-e, the purchase, the three voided numbers; June's is out.
    EXPECT_EQ(situacoes, (QStringList{"00", "02", "04", "00", "00", "05", "05", "05"}));
    EXPECT_EQ(numeros, (QStringList{"101", "102", "103", "104", "1234", "15", "16", "17"}));
    EXPECT_EQ(c100[0].section(QLatin1Char('|'), 4, 4), QStringLiteral("10_%1").arg(iCli));
    EXPECT_TRUE(c100[3].section(QLatin1Char('|'), 4, 4).isEmpty()); // the NFC-e names no participant
    // The purchase's CFOP is the one booked at the entry.
    bool cfopEntrada = false;
    for (const QString& l : comRegistro(linhas, "C190"))
        cfopEntrada = cfopEntrada || l.section(QLatin1Char('|'), 3, 3) == QLatin1String("1403");
    EXPECT_TRUE(cfopEntrada);
    // Participants: the customer of the authorised NF-e and of the cancelled one, and the supplier.
    QStringList participantes;
    for (const QString& l : comRegistro(linhas, "0150"))
        participantes << l.section(QLatin1Char('|'), 2, 2);
    EXPECT_EQ(participantes, (QStringList{QStringLiteral("10_%1").arg(iCli), QStringLiteral("10_%1").arg(iCpf),
                                          QStringLiteral("20_%1").arg(iFor)}));
    EXPECT_EQ(comRegistro(linhas, "0100").first().section(QLatin1Char('|'), 2, 3),
              QStringLiteral("MARIA CONTADORA|52998224725"));
    EXPECT_EQ(comRegistro(linhas, "H010"), QStringList{QStringLiteral("|H010|10|UN|3|10,5|31,5|0||||31,5|")});

    QList<TProblema> p2;
    EXPECT_EQ(TGeradorSped::Bytes(g.Gera(g.Valida(), p2)), TGeradorSped::Bytes(linhas));
}

// An interstate sale to a final consumer with the destination's share of the ICMS and its FCP (in
// May 2017 the share was 60 % to Minas Gerais and 40 % to São Paulo): the note's C101 right under
// its C100, and in block E a period and an apuração for each state, the destination's DIFAL and FCP
// and the origin's share as debits owed; the records' counts agree with the lines.
TEST_F(LivrosBanco, VendaInterestadualAConsumidorFinalDaOC101EOE300E310)
{
    TNFe nfe = notaDoDia(1, 55, 106, maio, 11);
    nfe.Dest.EnderDest.UF = QStringLiteral("MG");
    TICMSUFDest& u = nfe.Det[0].Imposto.ICMSUFDest;
    u.vBCUFDest = TDecimal4::DeDouble(100);
    u.vBCFCPUFDest = TDecimal4::DeDouble(100);
    u.pFCPUFDest = TDecimal4::DeDouble(2);
    u.pICMSUFDest = TDecimal4::DeDouble(18);
    u.pICMSInter = TDecimal4::DeDouble(12);
    u.pICMSInterPart = TDecimal4::DeDouble(60);
    u.vFCPUFDest = TDecimal4::DeDouble(2);
    u.vICMSUFDest = TDecimal4::DeDouble(3.6);
    u.vICMSUFRemet = TDecimal4::DeDouble(2.4);
    nfe.Total.ICMSTot.vFCPUFDest = u.vFCPUFDest;
    nfe.Total.ICMSTot.vICMSUFDest = u.vICMSUFDest;
    nfe.Total.ICMSTot.vICMSUFRemet = u.vICMSUFRemet;
    b.Sql(QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, "
                         "CM_DAT_EMI, CM_COD_CLI, CM_COD_FOR, CM_COD_SEG, CM_INFO_DEST, CM_XML_ENTRG) "
                         "VALUES (6, '55', 106, 1, 1, ?, ?, 0, 0, 'N', ?)"),
          {maio, iCpf, xmlDe(nfe)});
    b.Sql(QStringLiteral("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (6, 6, 'AT')"));

    TGeradorSped g = gerador();
    QList<TProblema> problemas;
    const QStringList linhas = g.Gera(g.Valida(), problemas);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(FalhasLayoutSped(linhas).isEmpty()) << FalhasLayoutSped(linhas).join(QLatin1Char('\n')).toStdString();

    // Only the sale with the share has its C101, under its own C100.
    EXPECT_EQ(comRegistro(linhas, "C101"), QStringList{QStringLiteral("|C101|2,00|3,60|2,40|")});
    const int c101 = static_cast<int>(linhas.indexOf(QStringLiteral("|C101|2,00|3,60|2,40|")));
    ASSERT_GT(c101, 0);
    EXPECT_EQ(Sped::RegistroDe(linhas.at(c101 - 1)), QStringLiteral("C100"));
    EXPECT_EQ(linhas.at(c101 - 1).section(QLatin1Char('|'), 8, 8), QStringLiteral("106"));

    int e001 = -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (Sped::RegistroDe(linhas.at(i)) == QLatin1String("E001"))
            e001 = i;
    ASSERT_GE(e001, 0);
    EXPECT_EQ(linhas.mid(e001, 8),
              (QStringList{QStringLiteral("|E001|0|"), QStringLiteral("|E100|01052017|31052017|"),
                           linhas.at(e001 + 2), // E110, as before
                           QStringLiteral("|E300|MG|01052017|31052017|"),
                           QStringLiteral("|E310|1|0,00|3,60|0,00|0,00|0,00|3,60|0,00|3,60|0,00|0,00|0,00|2,00|0,00|0,00|0,00|2,00|"
                                          "0,00|2,00|0,00|0,00|"),
                           QStringLiteral("|E300|SP|01052017|31052017|"),
                           QStringLiteral("|E310|1|0,00|2,40|0,00|0,00|0,00|2,40|0,00|2,40|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                                          "0,00|0,00|0,00|0,00|"),
                           QStringLiteral("|E990|8|")}));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|C101|1|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|E300|2|")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|E310|2|")));
}

TEST_F(LivrosBanco, OsBytesSaoWindows1252ComCRLF)
{
    TGeradorSped g = gerador();
    b.msg.respostas = {true};
    ASSERT_TRUE(g.Carregar(b.msg));
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("SPED.txt"));
    ASSERT_TRUE(g.Salvar(b.msg, caminho));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("|\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), g.Linhas().size());
    EXPECT_EQ(bytes.count('\n'), g.Linhas().size());
    // "AUTO MECÂNICA": Â is C2 in the code page, one byte.
    EXPECT_TRUE(bytes.contains("|AUTO MEC\xC2NICA QUELLOX LTDA|"));
    QProcess py;
    py.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                         QStringLiteral("import sys; t=open(sys.argv[1],'rb').read().decode('cp1252'); "
                                                        "print(t.splitlines()[0].split('|')[6])"),
                                         caminho});
    ASSERT_TRUE(py.waitForFinished(-1));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), QStringLiteral("AUTO MECÂNICA QUELLOX LTDA"));
}

TEST_F(LivrosBanco, ChecagensCadastraisComoLinhas)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_CEP = '0131', CM_COD_MUN = NULL, CM_CID = NULL"));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_LGR_DRO = NULL WHERE CM_COD_CLI = ?"), {iCpf});
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_IE_CLI = '110.042.490.115' WHERE CM_COD_CLI = ?"), {iCli});
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_NCM = '99999999', CM_CEST = NULL"));
    Contador::MarcaUsar(b.dm->DBAUTO(), iContador, false);
    TGeradorSped g = gerador();
    const QList<TProblema> r = g.Valida().problemas;
    const QString cli = QStringLiteral("CLIENTE Código:%1 ").arg(iCli), cpf = QStringLiteral("CLIENTE Código:%1 ").arg(iCpf);
    const QList<TProblema> esperados = {
        {"CAD. EMPRESA", "Município", "O município deve ser selecionado."},
        {"CAD. EMPRESA", "CEP", "O CEP deve conter 8 dígitos."},
        {"CAD. CONTADOR", "Selecionado", "Nenhum contador selecionado."},
        {"CAD. CONTADOR", "Nome", "Nenhum valor informado."},
        {"CAD. CONTADOR", "CPF", "Nenhum valor informado."},
        {"CAD. CONTADOR", "CRC", "Nenhum valor informado."},
        {"CAD. CONTADOR", "E-mail", "Nenhum valor informado."},
        {"CAD. CONTADOR", "Município", "O município deve ser selecionado."},
        {"CAD. CLIENTE", "IE", cli + QStringLiteral("O IE [110.042.490.115]  informado não é válido.")},
        {"CAD. CLIENTE", "Logradouro", cpf + QStringLiteral("Nenhum valor informado.")},
        {"PRODUTO", "NCM", QStringLiteral("O NCM não pode ser 99999999 - Prod. Cod. Fabri[] Cod. Loja[] Cod. Sist.[10]")},
    };
    EXPECT_EQ(r, esperados);
}

TEST_F(LivrosBanco, XmlQueNaoLeEhUmProblemaComONumero)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = 1"),
          {QByteArray("<NFe><infNFe>quebrado")});
    TGeradorSped g = gerador();
    QList<TProblema> problemas;
    const QStringList linhas = g.Gera(g.Valida(), problemas);
    ASSERT_EQ(problemas.size(), 1);
    EXPECT_EQ(problemas[0].sDescricao, QStringLiteral("O XML do documento número 101 não pôde ser lido."));
    EXPECT_EQ(comRegistro(linhas, "C100").size(), 7);
    EXPECT_TRUE(FalhasLayoutSped(linhas).isEmpty());
}

TEST_F(LivrosBanco, SalvarSoDepoisDeUmaExecucaoDasOpcoesNaTela)
{
    TGeradorSped g = gerador();
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("SPED.txt"));
    EXPECT_FALSE(g.PodeSalvar());
    // The checks found problems and the user would not go on: nothing to save.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_CEP = NULL"));
    b.msg.respostas = {true, false};
    EXPECT_FALSE(g.Carregar(b.msg));
    EXPECT_FALSE(g.PodeSalvar());
    EXPECT_FALSE(g.Salvar(b.msg, caminho));
    EXPECT_FALSE(QFile::exists(caminho));
    // Going on in spite of them gives the file; a setting changed afterwards makes it another run's.
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    ASSERT_TRUE(g.Carregar(b.msg));
    EXPECT_EQ(b.msg.ditas[3].texto.section(QLatin1Char('\n'), 1, 1),
              QStringLiteral("Deseja ignorar os erros e validações e carregar as informações do SPED."));
    EXPECT_TRUE(g.PodeSalvar());
    g.cfg.bBlocoH = false;
    EXPECT_FALSE(g.PodeSalvar());
    g.cfg.bBlocoH = true;
    ASSERT_TRUE(g.Salvar(b.msg, caminho));
    // Saving over it asks; No keeps the file as it was.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("outro");
    f.close();
    b.msg.respostas = {false};
    EXPECT_FALSE(g.Salvar(b.msg, caminho));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("outro"));
}

TEST_F(LivrosBanco, PeriodoInvertidoEMesDeFevereiro)
{
    TGeradorSped g = gerador();
    g.cfg.dIni = QDate(2017, 5, 31);
    g.cfg.dFim = QDate(2017, 5, 1);
    QList<TProblema> problemas;
    // No book of an inverted period: no file, and its problem.
    EXPECT_TRUE(g.Gera(g.Valida(), problemas).isEmpty());
    ASSERT_EQ(problemas.size(), 1);
    EXPECT_EQ(problemas[0].sLocal, QStringLiteral("PERÍODO"));
    EXPECT_EQ(problemas[0].sDescricao,
              QStringLiteral("A data inicial (31/05/2017) é posterior à data final (01/05/2017). Corrija o período."));
    QDate ini(2016, 7, 9), fim;
    TGeradorSped::AplicaMes(2, ini, fim);
    EXPECT_EQ(ini, QDate(2016, 2, 1));
    EXPECT_EQ(fim, QDate(2016, 2, 29));
}

TEST_F(LivrosBanco, UmSoContadorMarcadoEARuaDoCep)
{
    Contador::TContador c;
    c.sNome = QStringLiteral("JOÃO CONTADOR");
    const int outro = Contador::Salva(*b.dm, c);
    Contador::MarcaUsar(b.dm->DBAUTO(), outro, true);
    QStringList marcados;
    for (const Contador::TLinhaLista& l : Contador::Lista(b.dm->DBAUTO()))
        if (l.bUsar)
            marcados << l.sNome;
    EXPECT_EQ(marcados, QStringList{QStringLiteral("JOÃO CONTADOR")});
    // The street keeps its words when the first one is no registered street type.
    EXPECT_EQ(Contador::RuaSemTipo(*b.dm, QStringLiteral("RUA SÃO JOÃO")), QStringLiteral("SÃO JOÃO"));
    EXPECT_EQ(Contador::RuaSemTipo(*b.dm, QStringLiteral("SÃO JOÃO")), QStringLiteral("SÃO JOÃO"));
}

TEST_F(LivrosBanco, JanelaCarregaESalva)
{
    TFrmSped f(*b.dm);
    f.Datapickini->setDate(QDate(2017, 5, 20));
    f.CmbBoxMes->setCurrentIndex(4);
    f.CmbBoxMesCloseUp();
    EXPECT_EQ(f.Gerador().cfg.dFim, QDate(2017, 5, 31));
    EXPECT_FALSE(f.cxButton1->isEnabled());
    b.msg.respostas = {true};
    f.btnGerarClick();
    EXPECT_TRUE(f.cxButton1->isEnabled());
    EXPECT_TRUE(f.MemoSped->toPlainText().startsWith(QStringLiteral("|0000|011|0|01052017|31052017|")));
    QTemporaryDir dir;
    EXPECT_TRUE(f.Salva(dir.filePath(QStringLiteral("SPED.txt"))));
    EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Arquivo salvo com sucesso."));
    f.chkBlocoK->setChecked(false);
    EXPECT_FALSE(f.cxButton1->isEnabled());
}

TEST_F(LivrosBanco, SintegraDoMesComNotasEmitidasERecebidas)
{
    TGeradorSintegra g(b.dm->DBAUTO());
    g.cfg.dIni = QDate(2017, 5, 1);
    g.cfg.dFim = QDate(2017, 5, 31);
    g.cfg.bReg74Movimentados = true;
    b.msg.respostas = {true};
    ASSERT_TRUE(g.Carregar(b.msg));
    EXPECT_TRUE(FalhasLayoutSintegra(g.Linhas()).isEmpty())
        << FalhasLayoutSintegra(g.Linhas()).join(QLatin1Char('\n')).toStdString();
    QStringList notas;
    for (const QString& l : g.Linhas())
        if (l.startsWith(QLatin1String("50")))
            notas << l.mid(45, 6) + l.mid(55, 1) + l.right(1);
    // Each issued NF-e of model 55 (the NFC-e and June's stay out), its situation; the purchase "T".
    // The purchase gives a line per pair of CFOP and rate: its first item booked as 1403. Then
    // each number of the voided range 15 to 17, cancelled.
    EXPECT_EQ(notas, (QStringList{"000101PN", "000102PS", "000103P2", "001234TN", "001234TN", "000015PS", "000016PS",
                                  "000017PS"}));
    // A voided number is the company's own, on the day of the voiding, in its series, with no
    // operation: CFOP and every value zero.
    QString inutil;
    for (const QString& l : g.Linhas())
        if (l.startsWith(QLatin1String("50")) && l.mid(45, 6) == QLatin1String("000016"))
            inutil = l;
    EXPECT_EQ(inutil, QStringLiteral("50") + QStringLiteral("11222333000181") + QStringLiteral("110042490114").leftJustified(14) +
                          QStringLiteral("20170510SP55") + QStringLiteral("1  000016") + QStringLiteral("0000P") +
                          QString(13 * 5 + 4, QLatin1Char('0')) + QStringLiteral("S"));
    QStringList r74;
    for (const QString& l : g.Linhas())
        if (l.startsWith(QLatin1String("74")))
            r74 << l.mid(10, 14).trimmed() + QLatin1Char(' ') + l.mid(24, 13);
    EXPECT_EQ(r74, QStringList{QStringLiteral("10 0000000003000")});
    // The issued items have no line of the note's items to give their internal code.
    ASSERT_FALSE(g.Problemas().isEmpty());
    EXPECT_EQ(g.Problemas()[0].sRegistro, QStringLiteral("NAO ENCONTRADO"));
    EXPECT_TRUE(g.Linhas().last().startsWith(QLatin1String("9011222333000181")));
    EXPECT_TRUE(g.PodeSalvar());
}

TEST_F(LivrosBanco, SintegraParaNaEmpresaIncompletaEJanela)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_CEP = NULL, CM_COD_MUN = NULL, CM_CID = NULL"));
    TFrmSintegra f(*b.dm);
    f.Datapickini->setDate(QDate(2017, 5, 1));
    f.Datapickfim->setDate(QDate(2017, 5, 31));
    b.msg.respostas = {true};
    f.btnGerarClick();
    EXPECT_FALSE(f.cxButton1->isEnabled());
    QStringList descricoes;
    for (const Sintegra::TProblema& p : f.Gerador().Problemas())
        descricoes << p.sDescricao;
    EXPECT_EQ(descricoes, (QStringList{QStringLiteral("O município deve ser selecionado."), QStringLiteral("Nenhum valor informado.")}));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_CEP = '01310100', CM_COD_MUN = '3550308'"));
    b.msg.respostas = {true};
    f.btnGerarClick();
    ASSERT_TRUE(f.cxButton1->isEnabled());
    // "Salvar Arquivo" proposes the company's and the month's name; cancelled, nothing is written.
    QString proposto;
    RespondeDialogoArquivo(QStringLiteral("SaveDlg"), [&](QFileDialog* d) {
        proposto = QFileInfo(d->selectedFiles().value(0)).fileName();
        d->reject();
    });
    f.cxButton1->click();
    EXPECT_EQ(proposto, QStringLiteral("SINTEGRA_11222333000181_201705.txt"));
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("SINTEGRA.txt"));
    ASSERT_TRUE(f.Salva(caminho));
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QByteArray bytes = arq.readAll();
    EXPECT_EQ(bytes.count("\r\n"), f.Gerador().Linhas().size());
    EXPECT_EQ(bytes.size(), 128 * f.Gerador().Linhas().size());
    // Both record-74 options: told, both unticked, no run.
    f.chkReg74->setChecked(true);
    f.chk74Movimentados->setChecked(true);
    f.btnGerarClick();
    EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Escolha apenas uma opção de REGISTRO 74."));
    EXPECT_FALSE(f.chkReg74->isChecked() || f.chk74Movimentados->isChecked());
}

// The NFC-e writer is not in the run: the run reads no NFC-e. Asked for them, each item of the
// issued NFC-e becomes a line of record 54's layout, with the note's model and number.
TEST_F(LivrosBanco, Registro60DasNFCeSoQuandoPedido)
{
    Sintegra::TConfigSintegra c;
    c.dIni = QDate(2017, 5, 1);
    c.dFim = QDate(2017, 5, 31);
    QList<Sintegra::TProblema> p;
    EXPECT_TRUE(LeituraSintegra::Le(b.dm->DBAUTO(), c, p).nfce.isEmpty());
    c.bReg60 = true;
    p.clear();
    const Sintegra::TSnapshotSintegra s = LeituraSintegra::Le(b.dm->DBAUTO(), c, p);
    ASSERT_EQ(s.nfce.size(), 1);
    Sintegra::TArquivoSintegra a = Sintegra::Gera(s);
    const QStringList antes = a.linhas;
    QStringList rotulos;
    Sintegra::GerarReg60(s, a, [&](const QString& t) { rotulos << t; });
    EXPECT_EQ(rotulos, QStringList{QStringLiteral("Gerando REGISTRO 60 - NFC-E")});
    ASSERT_EQ(a.linhas.size(), antes.size() + 2);
    EXPECT_EQ(a.linhas.mid(0, antes.size()), antes);
    for (const QString& l : a.linhas.mid(antes.size())) {
        EXPECT_EQ(l.size(), 126);
        EXPECT_EQ(l.left(2), QStringLiteral("54"));
        EXPECT_EQ(l.mid(16, 2), QStringLiteral("65"));     // model
        EXPECT_EQ(l.mid(21, 6), QStringLiteral("000104")); // number
    }
    EXPECT_EQ(a.linhas[antes.size()].mid(34, 3), QStringLiteral("001"));
    EXPECT_EQ(a.linhas[antes.size() + 1].mid(34, 3), QStringLiteral("002"));
}

// Each writer tells the progress label its record as it starts, in the run's order.
TEST_F(LivrosBanco, RotulosDeProgressoPorRegistro)
{
    TGeradorSintegra g(b.dm->DBAUTO());
    g.cfg.dIni = QDate(2017, 5, 1);
    g.cfg.dFim = QDate(2017, 5, 31);
    g.cfg.bReg74 = true;
    QStringList rotulos;
    g.progresso = [&](const QString& t) { rotulos << t; };
    b.msg.respostas = {true};
    ASSERT_TRUE(g.Carregar(b.msg));
    // The reading tells how many notes it has read, after each batch and at the end of each kind.
    EXPECT_EQ(rotulos.mid(0, 2), (QStringList{"Gerando REGISTRO 50 - NOTAS FISCAIS DE COMPRAS E VENDAS - 4",
                                              "Gerando REGISTRO 50 - NOTAS FISCAIS DE COMPRAS E VENDAS - 5"}));
    EXPECT_EQ(rotulos.mid(2), (QStringList{"Gerando REGISTRO 10 - MESTRE DO ESTABELECIMENTO",
                                    "Gerando REGISTRO 11 - DADOS COMPLEMENTARES DO INFORMANTE",
                                    "Gerando REGISTRO 50 - NOTAS FISCAIS DE COMPRAS E VENDAS",
                                    "Gerando REGISTRO 53 - SUBSTITUIÇÃO TRIBUTÁRIA",
                                    "Gerando REGISTRO 54 - PRODUTOS DAS NOTAS FISCAIS DE COMPRAS E VENDAS",
                                    "Gerando REGISTRO 74 - INVENTARIO", "Gerando REGISTRO 75 - CÓDIGO DE PRODUTO OU SERVIÇO",
                                    "Gerando REGISTRO 90 - TOTALIZAÇÃO DO ARQUIVO"}));
    TGeradorSped sped = gerador();
    QStringList blocos;
    sped.progresso = [&](const QString& t) { blocos << t; };
    QList<TProblema> p;
    const QStringList linhas = sped.Gera(sped.Valida(), p);
    ASSERT_GE(blocos.size(), 3);
    EXPECT_EQ(blocos.mid(0, 2), (QStringList{"Gerando BLOCO C - Registro C100 4", "Gerando BLOCO C - Registro C100 5"}));
    EXPECT_TRUE(blocos.contains(QStringLiteral("Gerando BLOCO 0 - Registro 0001")));
    EXPECT_EQ(blocos.last(), QStringLiteral("Gerando BLOCO 9 - Registro 9990 %1").arg(linhas.size()));
}

// A month of more documents than one batch of the reading, with unreadable ones among them: the
// file keeps the documents' order, and each unreadable one is its own problem row, in order.
TEST_F(LivrosBanco, MuitosDocumentosLidosEmLotesGuardamAOrdem)
{
    const QByteArray xml = xmlEmitido(500, maio, 55);
    QSqlDatabase db = b.dm->DBAUTO();
    QSqlQuery cab(db), lote(db);
    ASSERT_TRUE(cab.prepare(QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, "
                                           "CM_DAT_EMI, CM_COD_CLI, CM_COD_FOR, CM_COD_SEG, CM_INFO_DEST, CM_XML_ENTRG) "
                                           "VALUES (?, '55', ?, 1, 1, ?, ?, 0, 0, 'N', ?)")));
    ASSERT_TRUE(lote.prepare(QStringLiteral("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, 'AT')")));
    const int n = 260; // more than one batch of the reading
    for (int d = 0; d < n; ++d) {
        const int iCod = 1000 + d;
        QByteArray x = xml;
        x.replace("<nNF>500</nNF>", QByteArray("<nNF>") + QByteArray::number(iCod) + "</nNF>");
        if (d == 7 || d == 233)
            x = "<NFe><infNFe>quebrado";
        for (int k : {0, 1, 2, 3, 4})
            cab.bindValue(k, QVariantList{iCod, iCod, maio, iCli, x}[k]);
        ASSERT_TRUE(cab.exec());
        lote.bindValue(0, iCod);
        lote.bindValue(1, iCod);
        ASSERT_TRUE(lote.exec());
    }
    TGeradorSped g = gerador();
    QList<TProblema> problemas;
    const QStringList linhas = g.Gera(g.Valida(), problemas);
    ASSERT_EQ(problemas.size(), 2);
    EXPECT_EQ(problemas[0].sDescricao, QStringLiteral("O XML do documento número 1007 não pôde ser lido."));
    EXPECT_EQ(problemas[1].sDescricao, QStringLiteral("O XML do documento número 1233 não pôde ser lido."));
    QStringList numeros;
    for (const QString& l : comRegistro(linhas, "C100"))
        numeros << l.section(QLatin1Char('|'), 8, 8);
    QStringList esperados{"101", "102", "103", "104"};
    for (int d = 0; d < n; ++d)
        if (d != 7 && d != 233)
            esperados << QString::number(1000 + d);
    esperados << QStringList{"1234", "15", "16", "17"};
    EXPECT_EQ(numeros, esperados);
    EXPECT_TRUE(FalhasLayoutSped(linhas).isEmpty());

    TGeradorSintegra s(db);
    s.cfg.dIni = QDate(2017, 5, 1);
    s.cfg.dFim = QDate(2017, 5, 31);
    // Yes to the run, and Yes to the book without the two that did not read.
    b.msg.respostas = {true, true};
    ASSERT_TRUE(s.Carregar(b.msg));
    EXPECT_TRUE(b.msg.ditas[2].texto.contains(QStringLiteral(" - Documento emitido número 1007\n - Documento emitido número 1233\n")))
        << b.msg.ditas[2].texto.toStdString();
    QStringList notas;
    for (const QString& l : s.Linhas()) // the issued notes: the voided numbers (CFOP 0000) aside
        if (l.startsWith(QLatin1String("50")) && l.at(55) == QLatin1Char('P') && l.mid(51, 4) != QLatin1String("0000"))
            notas << l.mid(45, 6);
    EXPECT_EQ(notas.size(), 3 + n - 2);
    EXPECT_EQ(notas.mid(3, 8), (QStringList{"001000", "001001", "001002", "001003", "001004", "001005", "001006", "001008"}));
    EXPECT_TRUE(FalhasLayoutSintegra(s.Linhas()).isEmpty());
}

// From the launcher as the user goes: "SPED", "Cadastro Contabilista" and an accountant marked
// "Usar", May 2017 with every block, "Carregar Informações" over a company with a problem (listed,
// then ignored on Yes), the preview, and "Salvar Arquivo" through its dialog.
TEST_F(LivrosBanco, DoLancadorAoArquivoSalvo)
{
    Contador::MarcaUsar(b.dm->DBAUTO(), iContador, false);
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_CEP = '0131'"));
    TFrmBotoes botoes(*b.dm);
    const TAcaoLancamento* acao = AcoesLancamento::Procura(QStringLiteral("btnSPED"));
    ASSERT_NE(acao, nullptr);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("SPED.txt"));
    bool andou = false;
    QuandoAbrir<TFrmSped>([&](TFrmSped* f) {
        QuandoAbrir<TFrmSelContador>([&](TFrmSelContador* s) {
            ASSERT_EQ(s->Linhas(), 1);
            s->DbgridContadorMouseUp(0);
            s->accept();
        });
        f->cxButton2->click();
        EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Contador selecionado com sucesso!"));
        f->Datapickini->setDate(QDate(2017, 5, 20));
        f->CmbBoxMes->setCurrentIndex(4);
        f->CmbBoxMesCloseUp();
        for (QCheckBox* c : {f->chkBloco0, f->chkblocoC, f->chkBlocoD, f->ChkBlocoE, f->chkBlocoG, f->chkBlocoH, f->chkBlocoK,
                             f->chkBloco1, f->chkBloco9})
            EXPECT_TRUE(c->isChecked());
        b.msg.respostas = {true, true};
        f->btnGerar->click();
        // The register's problem, then the default profile's word that the purchase's items are not written.
        EXPECT_EQ(f->GridValidacao->model()->rowCount(), 2);
        EXPECT_EQ(f->GridValidacao->model()->index(0, 2).data().toString(), QStringLiteral("O CEP deve conter 8 dígitos."));
        EXPECT_EQ(f->GridValidacao->model()->index(1, 0).data().toString(), QStringLiteral("C170"));
        EXPECT_TRUE(f->MemoSped->toPlainText().startsWith(QStringLiteral("|0000|011|0|01052017|31052017|")));
        EXPECT_EQ(f->lblfazendo->text(), QStringLiteral("Processo concluído."));
        ASSERT_TRUE(f->cxButton1->isEnabled());
        // The dialog proposes the company's and the month's name.
        QString proposto;
        RespondeDialogoArquivo(QStringLiteral("SaveDlg"), [&](QFileDialog* d) {
            proposto = QFileInfo(d->selectedFiles().value(0)).fileName();
            EscolheArquivo(d, caminho);
        });
        f->cxButton1->click();
        EXPECT_EQ(proposto, QStringLiteral("SPED_11222333000181_201705.txt"));
        EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Arquivo salvo com sucesso."));
        andou = true;
        f->accept();
    });
    botoes.Executa(*acao, nullptr);
    EXPECT_TRUE(andou);
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arq.readAll().contains("|0100|MARIA CONTADORA|52998224725|"));
}

// Two stations generate the closed month while a third issues NF-e of the next one: both files
// are the same bytes. Two stations marking different accountants leave exactly one marked.
TEST_F(LivrosBanco, EstacoesJuntasGeramOMesmoArquivoEUmSoContador)
{
    const QByteArray xmlJunho = xmlEmitido(200, QDate(2017, 6, 5), 55);
    std::vector<QByteArray> arquivos(2);
    const std::vector<std::string> erros = EstacoesJuntas(3, [&](TDMPrincipal& estacao, int i) {
        if (i == 2) {
            for (int n = 0; n < 20; ++n) {
                Sql::Consulta(estacao.DBAUTO(),
                              QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, "
                                             "CM_DAT_EMI, CM_COD_CLI, CM_COD_FOR, CM_COD_SEG, CM_XML_ENTRG) VALUES (?, '55', ?, 1, 1, ?, ?, 0, 0, ?)"),
                              {100 + n, 200 + n, QDate(2017, 6, 5), iCli, xmlJunho});
                Sql::Consulta(estacao.DBAUTO(),
                              QStringLiteral("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, 'AT')"),
                              {100 + n, 100 + n});
            }
            return;
        }
        TGeradorSped g(estacao.DBAUTO());
        g.cfg.dIni = QDate(2017, 5, 1);
        g.cfg.dFim = QDate(2017, 5, 31);
        QList<TProblema> p;
        arquivos[i] = TGeradorSped::Bytes(g.Gera(g.Valida(), p));
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(arquivos[0].isEmpty());
    EXPECT_EQ(arquivos[0], arquivos[1]);

    Contador::TContador c;
    c.sNome = QStringLiteral("SEGUNDO");
    const int outro = Contador::Salva(*b.dm, c);
    const std::vector<std::string> erros2 = EstacoesJuntas(2, [&](TDMPrincipal& estacao, int i) {
        Contador::MarcaUsar(estacao.DBAUTO(), i == 0 ? iContador : outro, true);
    });
    EXPECT_EQ(erros2, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CONTADOR WHERE CM_USAR = 'S'")).toInt(), 1);
}

// A closed month's books are the same bytes whatever zone the computer runs in, and stay so while
// the next month is issued: a document of 00:30 of the 1st and a voiding the authority stamped at
// that moment (its -03:00) are the next month's; the voiding of the last evening is the closed
// month's.
TEST_F(LivrosBanco, UmMesFechadoTemOsMesmosBytesEmQualquerFusoEnquantoOSeguinteEhEmitido)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_DAT_PRT) "
                         "VALUES (2, '55', '001', 30, 30, ?)"),
          {zvAuxiliar::HoraFiscalEscrita(QStringLiteral("SP"), QStringLiteral("2017-05-31T21:50:00-03:00")).date()});
    const auto livros = [&] {
        TGeradorSped g = gerador();
        QList<TProblema> p;
        QByteArray bytes = TGeradorSped::Bytes(g.Gera(g.Valida(), p));
        TGeradorSintegra si(b.dm->DBAUTO());
        si.cfg.dIni = QDate(2017, 5, 1);
        si.cfg.dFim = QDate(2017, 5, 31);
        b.msg.respostas = {true};
        if (si.Carregar(b.msg))
            bytes += si.Linhas().join(QStringLiteral("\r\n")).toLatin1();
        return bytes;
    };
    const QByteArray antes = livros();
    ASSERT_FALSE(antes.isEmpty());
    const QStringList c100 = comRegistro(QString::fromLatin1(antes).split(QStringLiteral("\r\n")), "C100");
    QStringList inutilizados;
    for (const QString& l : c100)
        if (l.section(QLatin1Char('|'), 6, 6) == QLatin1String("05"))
            inutilizados << l.section(QLatin1Char('|'), 8, 8);
    EXPECT_EQ(inutilizados, (QStringList{"15", "16", "17", "30"}));

    int iCod = 40;
    for (const char* zona : kFusosDeTeste) {
        TFusoDoProcesso fuso(zona);
        EXPECT_EQ(livros(), antes) << zona;
        // The next month's first minutes, as the writers date them on this computer.
        const QDateTime primeiro = QDateTime::fromString(QStringLiteral("2017-06-01T03:30:00Z"), Qt::ISODate).toLocalTime();
        emitido(iCod, 300 + iCod, zvAuxiliar::HoraFiscal(QStringLiteral("SP"), primeiro).date(), QStringLiteral("55"),
                QStringLiteral("AT"), iCli);
        b.Sql(QStringLiteral("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_DAT_PRT) "
                             "VALUES (?, '55', '001', ?, ?, ?)"),
              {iCod, 300 + iCod, 300 + iCod,
               zvAuxiliar::HoraFiscalEscrita(QStringLiteral("SP"), QStringLiteral("2017-06-01T00:30:00-03:00")).date()});
        ++iCod;
        EXPECT_EQ(livros(), antes) << zona;
    }
}

// The books' windows open on the month of the fiscal clock up to its today, whatever zone the
// computer runs in: the month the documents issued now are dated in.
TEST_F(LivrosBanco, AsJanelasAbremNoMesDoRelogioFiscal)
{
    for (const char* zona : kFusosDeTeste) {
        TFusoDoProcesso fuso(zona);
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            const QDate hoje = HojeEmSaoPaulo();
            TFrmSped sped(*b.dm);
            TFrmSintegra sintegra(*b.dm);
            if (HojeEmSaoPaulo() != hoje)
                continue; // the shop's midnight passed meanwhile
            // The whole month "Mês" shows, not the days gone by of it.
            const QDate fim(hoje.year(), hoje.month(), hoje.daysInMonth());
            EXPECT_EQ(sped.Datapickfim->date(), fim) << zona;
            EXPECT_EQ(sped.Datapickini->date(), QDate(hoje.year(), hoje.month(), 1)) << zona;
            EXPECT_EQ(sped.CmbBoxMes->currentIndex(), hoje.month() - 1) << zona;
            EXPECT_EQ(sintegra.Datapickfim->date(), fim) << zona;
            EXPECT_EQ(sintegra.Datapickini->date(), QDate(hoje.year(), hoje.month(), 1)) << zona;
            EXPECT_EQ(sintegra.CmbBoxMes->currentIndex(), hoje.month() - 1) << zona;
            break;
        }
    }
}

// Phones and postal codes typed with their masks reach records 0005 and 0100 as digits, whole.
TEST_F(LivrosBanco, TelefonesECepsSoComDigitos)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_TEL_NFE = '(11)3333-4444', CM_CEP = '01310-100'"));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CONTADOR SET CM_TEL = '(11)98765-4321', CM_FAX = '(11)2222-3333', "
                         "CM_CEP = '04.538-132'"));
    Sped::TSnapshotSped s;
    s.cfg.dIni = QDate(2017, 5, 1);
    s.cfg.dFim = QDate(2017, 5, 31);
    s.empresa = LeituraSped::Empresa(b.dm->DBAUTO());
    s.contador = LeituraSped::Contador(b.dm->DBAUTO());
    const QStringList r = Sped::Bloco0(s);
    const QString l0005 = comRegistro(r, "0005").value(0), l0100 = comRegistro(r, "0100").value(0);
    struct Caso {
        const QString& linha;
        int campo;
        const char* esperado;
    } casos[] = {
        {l0005, 3, "01310100"}, {l0005, 8, "1133334444"},
        {l0100, 6, "04538132"}, {l0100, 11, "11987654321"}, {l0100, 12, "1122223333"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.linha.section(QLatin1Char('|'), c.campo, c.campo), QString::fromLatin1(c.esperado))
            << c.linha.toStdString() << " " << c.campo;
}

// A period whose layout the program does not know yet gives no file to save, and says so first.
TEST_F(LivrosBanco, PeriodoSemLeiauteConhecidoNaoGeraArquivo)
{
    TGeradorSped g(b.dm->DBAUTO());
    // As shipped, 2027's is the last layout published: a month of 2028 is refused, never written
    // as 021 or as a guessed 022, until the shop adds the published one to its calendar.
    g.cfg.dIni = QDate(2028, 1, 1);
    g.cfg.dFim = QDate(2028, 1, 31);
    b.msg.respostas = {true, true};
    EXPECT_FALSE(g.Carregar(b.msg));
    EXPECT_TRUE(g.Linhas().isEmpty());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.contains(QStringLiteral("período de 2028 (o último conhecido é o 021, de 2027)")))
        << b.msg.ditas[0].texto.toStdString();
    EXPECT_TRUE(b.msg.ditas[0].texto.contains(QStringLiteral("Calendario.csv da pasta %1").arg(QDir::toNativeSeparators(b.inst.Pasta()))))
        << b.msg.ditas[0].texto.toStdString();
    // The row typed as "22" is no layout code: the window says so, with the file and line, and
    // the period stays refused; corrected, it is the code written.
    b.msg.ditas.clear();
    CalendarioTeste::LeiauteSped(b.inst, 2028, "22");
    b.msg.respostas = {true, true};
    EXPECT_FALSE(g.Carregar(b.msg));
    ASSERT_EQ(b.msg.ditas.size(), 2) << b.msg.Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(b.msg.ditas[0].texto.contains(b.inst.Caminho(QStringLiteral("Calendario.csv")) + QStringLiteral(", linha 2"))
                && b.msg.ditas[0].texto.contains(QStringLiteral("não é um código de 3 dígitos")))
        << b.msg.ditas[0].texto.toStdString();
    EXPECT_TRUE(b.msg.ditas[1].texto.contains(QStringLiteral("período de 2028"))) << b.msg.ditas[1].texto.toStdString();
    b.inst.Escreve(QStringLiteral("Calendario.csv"), {});
    CalendarioTeste::LeiauteSped(b.inst, 2028, "022");
    b.msg.ditas.clear();
    g.cfg.dIni = QDate(2029, 1, 1);
    g.cfg.dFim = QDate(2029, 1, 31);
    b.msg.respostas = {true, true};
    EXPECT_FALSE(g.Carregar(b.msg));
    EXPECT_TRUE(g.Linhas().isEmpty());
    EXPECT_FALSE(g.PodeSalvar());
    ASSERT_EQ(b.msg.ditas.size(), 1) << b.msg.Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(b.msg.ditas[0].texto.contains(QStringLiteral("leiaute do SPED Fiscal para o período de 2029")));
    // A month before 2017 is of a layout the program does not write: refused by its own code, never
    // written under 011.
    b.msg.ditas.clear();
    g.cfg.dIni = QDate(2016, 5, 1);
    g.cfg.dFim = QDate(2016, 5, 31);
    b.msg.respostas = {true, true};
    EXPECT_FALSE(g.Carregar(b.msg));
    EXPECT_TRUE(g.Linhas().isEmpty());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, QStringLiteral("O período de 05/2016 é do leiaute 010 do SPED Fiscal (versão 1.09), que o "
                                                   "programa não gera: ele gera os leiautes do 011 (2017) ao 022 (2028)."));
    // The months the table reaches still give their file: the current month among them.
    for (const auto& [ano, codigo] : {std::pair{2026, "020"}, std::pair{2027, "021"}}) {
        b.msg.ditas.clear();
        g.cfg.dIni = QDate(ano, 1, 1);
        g.cfg.dFim = QDate(ano, 1, 31);
        b.msg.respostas = {true, true};
        ASSERT_TRUE(g.Carregar(b.msg)) << ano;
        EXPECT_EQ(g.Linhas().value(0).section(QLatin1Char('|'), 2, 2), QString::fromLatin1(codigo));
    }
}

// A period that is no book's month gives no book, in either window's run, and says why; a whole
// month and a part of one give theirs.
TEST_F(LivrosBanco, PeriodoQueNaoEhDeUmMesNaoGeraLivro)
{
    const struct {
        QDate ini, fim;
        const char* aviso; // empty: a sound period
    } casos[] = {
        {QDate(2017, 5, 31), QDate(2017, 5, 1), "A data inicial (31/05/2017) é posterior à data final (01/05/2017). Corrija o período."},
        {QDate(), QDate(2017, 5, 31), "Informe as datas inicial e final do período."},
        {QDate(2017, 5, 1), QDate(), "Informe as datas inicial e final do período."},
        {QDate(2017, 5, 1), QDate(2017, 6, 30), "O período de 01/05/2017 a 30/06/2017 passa de um mês para outro: o arquivo é de um único mês."},
        {QDate(2016, 5, 1), QDate(2017, 5, 31), "O período de 01/05/2016 a 31/05/2017 passa de um mês para outro: o arquivo é de um único mês."},
        {QDate(1899, 12, 30), QDate(1899, 12, 30), "A data 30/12/1899 não é válida para o período: o arquivo existe a partir de %1. Informe as datas do mês a gerar."},
        {QDate(2017, 5, 1), QDate(2017, 5, 31), ""},
        {QDate(2017, 5, 10), QDate(2017, 5, 20), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini.toString(Qt::ISODate).toStdString() + " " + c.fim.toString(Qt::ISODate).toStdString());
        TGeradorSped sped(b.dm->DBAUTO());
        sped.cfg.dIni = c.ini;
        sped.cfg.dFim = c.fim;
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        const bool okSped = sped.Carregar(b.msg);
        TGeradorSintegra sintegra(b.dm->DBAUTO());
        sintegra.cfg.dIni = c.ini;
        sintegra.cfg.dFim = c.fim;
        const QList<TMensagensRoteiro::Registro> ditasSped = b.msg.ditas;
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        const bool okSintegra = sintegra.Carregar(b.msg);
        if (!*c.aviso) {
            EXPECT_TRUE(okSped && okSintegra);
            EXPECT_FALSE(sped.Linhas().isEmpty());
            continue;
        }
        EXPECT_FALSE(okSped || okSintegra);
        EXPECT_TRUE(sped.Linhas().isEmpty() && sintegra.Linhas().isEmpty());
        EXPECT_FALSE(sped.PodeSalvar() || sintegra.PodeSalvar());
        // Told first, before any question: nothing is read for a bad period.
        ASSERT_EQ(ditasSped.size(), 1);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        const auto aviso = [&](int iPrimeiroAno) {
            const QString a = QString::fromUtf8(c.aviso);
            return a.contains(QStringLiteral("%1")) ? a.arg(iPrimeiroAno) : a;
        };
        EXPECT_EQ(ditasSped[0].texto, aviso(TGeradorSped::kPrimeiroAno));
        EXPECT_EQ(b.msg.ditas[0].texto, aviso(TGeradorSintegra::kPrimeiroAno));
    }
}

// A document whose stored XML does not read stays out of the book, so the run names it and asks:
// No gives no file to save; only Yes, the user's choice, does, and no success is said either way.
TEST_F(LivrosBanco, DocumentoIlegivelSoFicaForaPorEscolhaDoUsuario)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = 2"), {QByteArray("<NFe><infNFe>quebrado")});
    b.Sql(QStringLiteral("UPDATE TAB_CAD_NF SET CM_XML = ? WHERE CM_COD_NF = 1"), {QByteArray("<NFe>")});
    const QString sucesso = QStringLiteral("Dados do arquivo carregados com sucesso.");
    const auto pergunta = [&] {
        for (const auto& d : b.msg.ditas)
            if (d.texto.contains(QStringLiteral("ficaram fora do arquivo")))
                return d.texto;
        return QString();
    };
    struct TLivro {
        const char* nome;
        std::function<bool()> carrega;
        std::function<bool()> podeSalvar;
    };
    TGeradorSped sped = gerador();
    TGeradorSintegra sintegra(b.dm->DBAUTO());
    sintegra.cfg.dIni = QDate(2017, 5, 1);
    sintegra.cfg.dFim = QDate(2017, 5, 31);
    // The SPED's checks list the unreadable purchase too: Yes to going on in spite of them.
    const TLivro livros[] = {
        {"SPED", [&] { return sped.Carregar(b.msg); }, [&] { return sped.PodeSalvar(); }},
        {"SINTEGRA", [&] { return sintegra.Carregar(b.msg); }, [&] { return sintegra.PodeSalvar(); }},
    };
    for (const TLivro& l : livros) {
        SCOPED_TRACE(l.nome);
        const bool bSped = QLatin1String(l.nome) == QLatin1String("SPED");
        b.msg.ditas.clear();
        b.msg.respostas = bSped ? QList<bool>{true, true, false} : QList<bool>{true, false};
        EXPECT_FALSE(l.carrega());
        EXPECT_FALSE(l.podeSalvar());
        EXPECT_FALSE(b.msg.Textos().contains(sucesso));
        const QString p = pergunta();
        EXPECT_TRUE(p.contains(QStringLiteral("arquivo do %1:\n - Documento emitido número 102\n - Entrada número 1234\n")
                                   .arg(QLatin1String(l.nome))))
            << p.toStdString();
        b.msg.ditas.clear();
        b.msg.respostas = bSped ? QList<bool>{true, true, true} : QList<bool>{true, true};
        EXPECT_TRUE(l.carrega());
        EXPECT_TRUE(l.podeSalvar());
        EXPECT_FALSE(b.msg.Textos().contains(sucesso));
        EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Dados do arquivo carregados SEM os documentos cujo XML não pôde ser "
                                                           "lido.\nVerifique na aba: ERROS & VALIDAÇÕES."));
    }
    // The books without them: neither the cancelled NF-e nor the purchase, nor their participants,
    // whom no other document of the month names (the customer of 101 and 103 stays).
    QStringList numeros;
    for (const QString& l : comRegistro(sped.Linhas(), "C100"))
        numeros << l.section(QLatin1Char('|'), 8, 8);
    EXPECT_EQ(numeros, (QStringList{"101", "103", "104", "15", "16", "17"}));
    QStringList participantes;
    for (const QString& l : comRegistro(sped.Linhas(), "0150"))
        participantes << l.section(QLatin1Char('|'), 2, 2);
    EXPECT_EQ(participantes, QStringList{QStringLiteral("10_%1").arg(iCli)});
    EXPECT_TRUE(FalhasLayoutSped(sped.Linhas()).isEmpty()) << FalhasLayoutSped(sped.Linhas()).join(QLatin1Char('\n')).toStdString();
}

// A field of a line by its name in the layout table of the shared reference data, with the
// decimals the table gives it (-1 for a field that is no number with decimals).
struct TCampoLinhaSped {
    QString sValor;
    int iCasas = -1;
};
TCampoLinhaSped campoSped(const QString& sLinha, const char* sNome, int iVersao)
{
    const QString reg = Sped::RegistroDe(sLinha);
    const QList<TCampoEfd> campos = CamposEfd(reg, iVersao);
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].sNome == QLatin1String(sNome)) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\d+v(\\d+)$")).match(campos[i].sFormato);
            return {sLinha.section(QLatin1Char('|'), i + 2, i + 2), m.hasMatch() ? m.captured(1).toInt() : -1};
        }
    ADD_FAILURE() << sNome << " is no field of " << reg.toStdString();
    return {};
}
// The value of a field as the book writes it ("2,125") in ten-thousandths.
qint64 valorSped(const TCampoLinhaSped& c)
{
    return std::llround(QString(c.sValor).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 10000);
}

// A month of 2024 with a purchase of 2,1250 of an item and a sale of 45,50 with 5,50 off (vNF
// 40,00): the book's figures are the documents', each in the decimals the layout table gives its
// field: QTD 2,125 (never 2,13), VL_DOC the document's total, VL_OPR what the items come to.
TEST_F(LivrosBanco, OsValoresDoLivroSaoOsDosDocumentos)
{
    const QDate dia(2024, 5, 10);
    TNFe venda = notaDoDia(1, 55, 901, dia, 10);
    venda.Det[0].Prod.vDesc = TDecimal4::DeBruto(55000);
    venda.Total.ICMSTot.vDesc = TDecimal4::DeBruto(55000);
    venda.Total.ICMSTot.vNF = TDecimal4::DeBruto(400000);
    venda.pag[0].vPag = venda.Total.ICMSTot.vNF;
    b.Sql(QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, CM_DAT_EMI, "
                         "CM_COD_CLI, CM_COD_FOR, CM_COD_SEG, CM_INFO_DEST, CM_XML_ENTRG) VALUES (90, '55', 901, 1, 1, ?, ?, 0, 0, 'N', ?)"),
          {dia, iCli, xmlDe(venda)});
    b.Sql(QStringLiteral("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (90, 90, 'AT')"));
    TNFe compra = notaCompra(902, dia);
    compra.Det[0].Prod.qCom = compra.Det[0].Prod.qTrib = TDecimal4::DeBruto(21250);
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_COD_FOR, CM_CHV_NFE, CM_DAT_EMI, CM_DAT_NF, CM_TEM_NFE, "
                         "CM_XML) VALUES (90, '902', ?, '35240512345678000195550010000009021000009020', ?, ?, 'S', ?)"),
          {iFor, dia, dia, xmlDe(compra)});
    b.Sql(QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT, CM_NUM_ITE_XML) "
                         "VALUES (90, 90, 10, 2.13, ?, 1)"),
          {dia});
    TGeradorSped g(b.dm->DBAUTO());
    g.cfg.dIni = QDate(2024, 5, 1);
    g.cfg.dFim = QDate(2024, 5, 31);
    g.cfg.sPerfil = QStringLiteral("A");
    QList<TProblema> problemas;
    const QStringList linhas = g.Gera(g.Valida(), problemas);
    EXPECT_TRUE(FalhasCamposSped(linhas).isEmpty()) << FalhasCamposSped(linhas).join(QLatin1Char('\n')).toStdString();
    constexpr int kVersao = 18;
    // Each document's C100 and the lines under it, by its number.
    QHash<QString, QStringList> doDocumento;
    QString atual;
    for (const QString& l : linhas) {
        const QString reg = Sped::RegistroDe(l);
        if (reg == QLatin1String("C100"))
            atual = campoSped(l, "NUM_DOC", kVersao).sValor;
        else if (!reg.startsWith(QLatin1Char('C')))
            atual.clear();
        if (!atual.isEmpty())
            doDocumento[atual] << l;
    }
    const struct {
        const char* numero;
        const char* registro;
        const char* campo;
        qint64 valor; // as the document carries it, in ten-thousandths
    } casos[] = {
        {"901", "C100", "VL_DOC", 400000},  {"901", "C100", "VL_DESC", 55000}, {"901", "C100", "VL_MERC", 455000},
        {"901", "C190", "VL_OPR", 400000},  {"902", "C170", "QTD", 21250},     {"902", "C170", "VL_ITEM", 455000},
        {"902", "C100", "VL_DOC", 455000},  {"902", "C190", "VL_OPR", 455000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.registro + " " + c.campo);
        QString linha;
        for (const QString& l : doDocumento.value(QString::fromLatin1(c.numero)))
            if (Sped::RegistroDe(l) == QLatin1String(c.registro))
                linha = l;
        ASSERT_FALSE(linha.isEmpty());
        const TCampoLinhaSped campo = campoSped(linha, c.campo, kVersao);
        ASSERT_GE(campo.iCasas, 0);
        // The document's value rounded to the field's decimals (here none are cut).
        qint64 esperado = c.valor;
        for (int k = campo.iCasas; k < 4; ++k)
            esperado = (esperado + 5) / 10 * 10;
        EXPECT_EQ(valorSped(campo), esperado) << campo.sValor.toStdString();
        const qsizetype virgula = campo.sValor.indexOf(QLatin1Char(','));
        EXPECT_LE(virgula < 0 ? 0 : campo.sValor.size() - virgula - 1, campo.iCasas) << campo.sValor.toStdString();
    }
}

// The period's documents the authority has not decided (an NFC-e of the offline contingency not
// sent yet, an NF-e sent without its verdict) are out of the book: named as the period's pending
// documents, in the SPED window's grid and in the notice, and never "com sucesso".
TEST_F(LivrosBanco, DocumentosPendentesNaReceitaSaoListados)
{
    emitido(40, 140, maio, QStringLiteral("65"), QStringLiteral("AO"), 1);
    emitido(41, 141, maio, QStringLiteral("55"), QStringLiteral("EV"), iCli);
    TGeradorSped g = gerador();
    b.msg.respostas = {true, false};
    EXPECT_FALSE(g.Carregar(b.msg)); // asked with their names: No
    const QString pergunta = b.msg.ditas.last().texto;
    EXPECT_TRUE(pergunta.contains(QStringLiteral("pendentes na Receita"))) << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains(QStringLiteral(" - NFC-e número 140 de 10/05/2017\n - NF-e número 141 de 10/05/2017\n")))
        << pergunta.toStdString();
    EXPECT_FALSE(g.PodeSalvar());

    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    ASSERT_TRUE(g.Carregar(b.msg));
    EXPECT_FALSE(b.msg.Textos().contains(QStringLiteral("Dados do arquivo carregados com sucesso.")));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(QStringLiteral("Dados do arquivo carregados SEM os documentos pendentes do "
                                                                   "período:\n - NFC-e número 140 de 10/05/2017\n"
                                                                   " - NF-e número 141 de 10/05/2017\n")))
        << b.msg.ditas.last().texto.toStdString();
    QStringList pendentes;
    for (const TProblema& p : g.Problemas())
        if (p.sLocal == QLatin1String("PENDENTE"))
            pendentes << p.sCampo + QLatin1Char(' ') + p.sDescricao.section(QLatin1Char(' '), 2, 3);
    EXPECT_EQ(pendentes, (QStringList{"NFC-e número 140", "NF-e número 141"}));
    for (const QString& l : comRegistro(g.Linhas(), "C100"))
        EXPECT_FALSE(QStringList({"140", "141"}).contains(l.section(QLatin1Char('|'), 8, 8))) << l.toStdString();

    // The window lists them in its grid.
    TFrmSped w(*b.dm);
    w.Datapickini->setDate(QDate(2017, 5, 20));
    w.CmbBoxMes->setCurrentIndex(4);
    w.CmbBoxMesCloseUp();
    b.msg.respostas = {true, true};
    w.btnGerarClick();
    EXPECT_EQ(w.PageControl->currentWidget(), w.GridValidacao);
    const QStringList linhasGrade = localECampo(w.GridValidacao);
    EXPECT_TRUE(linhasGrade.contains(QStringLiteral("PENDENTE NFC-e"))) << linhasGrade.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(linhasGrade.contains(QStringLiteral("PENDENTE NF-e"))) << linhasGrade.join(QLatin1Char('|')).toStdString();
}

// The SINTEGRA likewise: the NF-e sent without its verdict is out of records 50 and 54 and named
// in the question, the notice and the window's grid, never "com sucesso"; the NFC-e, which no run
// of the window puts in the file, is no document left out of it.
TEST_F(LivrosBanco, SintegraDizOsDocumentosPendentesNaReceita)
{
    emitido(40, 140, maio, QStringLiteral("65"), QStringLiteral("AO"), 1);
    emitido(41, 141, maio, QStringLiteral("55"), QStringLiteral("EV"), iCli);
    TFrmSintegra f(*b.dm);
    f.Datapickini->setDate(QDate(2017, 5, 1));
    f.Datapickfim->setDate(QDate(2017, 5, 31));
    b.msg.respostas = {true, false}; // load: Yes; without the pending ones: No
    f.btnGerarClick();
    EXPECT_FALSE(f.cxButton1->isEnabled());
    const QString pergunta = b.msg.ditas.last().texto;
    EXPECT_TRUE(pergunta.contains(QStringLiteral("pendentes na Receita"))) << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("\n - NF-e número 141 de 10/05/2017\n"))) << pergunta.toStdString();
    EXPECT_FALSE(pergunta.contains(QStringLiteral("140"))) << pergunta.toStdString();

    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    f.btnGerarClick();
    ASSERT_TRUE(f.cxButton1->isEnabled());
    EXPECT_FALSE(b.msg.Textos().contains(QStringLiteral("Dados do arquivo carregados com sucesso.")));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(
        QStringLiteral("Dados do arquivo carregados SEM os documentos pendentes do período:\n - NF-e número 141 de 10/05/2017\n")))
        << b.msg.ditas.last().texto.toStdString();
    for (const QString& l : f.Gerador().Linhas())
        EXPECT_FALSE(l.startsWith(QLatin1String("50")) && l.mid(45, 6) == QLatin1String("000141")) << l.toStdString();
    EXPECT_TRUE(FalhasLayoutSintegra(f.Gerador().Linhas()).isEmpty());
    const QStringList linhasGrade = localECampo(f.GridValidacao);
    EXPECT_TRUE(linhasGrade.contains(QStringLiteral("PENDENTE NF-e"))) << linhasGrade.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(linhasGrade.contains(QStringLiteral("PENDENTE NFC-e"))) << linhasGrade.join(QLatin1Char('|')).toStdString();
}

// A purchase is in the book as it was booked: in the month of its entry, dated by its booked issue
// and entry, whatever dates the supplier's XML carries (March 2026 here); its items without a
// booked entry CFOP enter as the entry CFOP of the supplier's 5102. SINTEGRA's record 50 likewise.
TEST_F(LivrosBanco, EntradaComoLancadaDatasECfopDeEntrada)
{
    b.Sql(QStringLiteral("UPDATE TAB_CAD_NF SET CM_DAT_EMI = ?, CM_DAT_NF = ? WHERE CM_COD_NF = 1"),
          {QDate(2017, 5, 8), QDate(2017, 5, 12)});
    TGeradorSped g = gerador();
    QList<TProblema> p;
    const QStringList linhas = g.Gera(g.Valida(), p);
    QString c100;
    for (const QString& l : comRegistro(linhas, "C100"))
        if (l.section(QLatin1Char('|'), 8, 8) == QLatin1String("1234"))
            c100 = l;
    ASSERT_FALSE(c100.isEmpty());
    EXPECT_EQ(c100.section(QLatin1Char('|'), 10, 11), QStringLiteral("08052017|12052017"));
    QStringList cfops;
    bool bCompra = false;
    for (const QString& l : linhas) {
        const QString reg = Sped::RegistroDe(l);
        if (reg == QLatin1String("C100"))
            bCompra = l == c100;
        else if (bCompra && (reg == QLatin1String("C170") || reg == QLatin1String("C190")))
            cfops << reg + QLatin1Char(' ') + l.section(QLatin1Char('|'), reg == QLatin1String("C170") ? 11 : 3,
                                                        reg == QLatin1String("C170") ? 11 : 3);
    }
    EXPECT_EQ(cfops, (QStringList{"C190 1403", "C190 1102"}));

    TGeradorSintegra s(b.dm->DBAUTO());
    s.cfg.dIni = QDate(2017, 5, 1);
    s.cfg.dFim = QDate(2017, 5, 31);
    b.msg.respostas = {true};
    ASSERT_TRUE(s.Carregar(b.msg));
    QStringList r50, r54;
    for (const QString& l : s.Linhas()) {
        if (l.startsWith(QLatin1String("50")) && l.at(55) == QLatin1Char('T'))
            r50 << l.mid(30, 8) + QLatin1Char(' ') + l.mid(51, 4);
        if (l.startsWith(QLatin1String("54")) && l.mid(21, 6) == QLatin1String("001234"))
            r54 << l.mid(27, 4);
    }
    EXPECT_EQ(r50, (QStringList{"20170512 1403", "20170512 1102"}));
    EXPECT_EQ(r54, (QStringList{"1403", "1102", "1102"}));

    // Booked as entered in June, it is June's, dated so, and not May's.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_NF SET CM_DAT_NF = ? WHERE CM_COD_NF = 1"), {QDate(2017, 6, 2)});
    p.clear();
    for (const QString& l : comRegistro(g.Gera(g.Valida(), p), "C100"))
        EXPECT_NE(l.section(QLatin1Char('|'), 8, 8), QStringLiteral("1234"));
    g.cfg.dIni = QDate(2017, 6, 1);
    g.cfg.dFim = QDate(2017, 6, 30);
    p.clear();
    QStringList junho;
    for (const QString& l : comRegistro(g.Gera(g.Valida(), p), "C100"))
        if (l.section(QLatin1Char('|'), 8, 8) == QLatin1String("1234"))
            junho << l.section(QLatin1Char('|'), 10, 11);
    EXPECT_EQ(junho, QStringList{QStringLiteral("08052017|02062017")});
}

// A month of the shop in each layout the program writes now (2024, 2025 and the current month's):
// an NF-e and an NFC-e sold with ICMS (24,57 each), a cancelled NF-e, a voided range and a
// purchase with ICMS (8,19) whose item has no booked entry CFOP. The whole run gives a file whose
// every record has its period's field count, 0000 the period's code, and E110 the debits and
// credits of the C190 lines: 49,14 less 8,19.
TEST_F(LivrosBanco, MesDeCadaLeiauteComVendasComprasCancelamentoEInutilizacao)
{
    const struct {
        QDate ini;
        const char* codigo;
    } meses[] = {{QDate(2024, 5, 1), "018"}, {QDate(2025, 5, 1), "019"}, {QDate(2027, 1, 1), "021"}};
    int iCod = 60;
    for (const auto& m : meses) {
        SCOPED_TRACE(m.codigo);
        const QDate dia = m.ini.addDays(9);
        emitido(iCod, 600 + iCod, dia, QStringLiteral("55"), QStringLiteral("AT"), iCli);
        emitido(iCod + 1, 601 + iCod, dia, QStringLiteral("65"), QStringLiteral("AT"), 1);
        emitido(iCod + 2, 602 + iCod, dia, QStringLiteral("55"), QStringLiteral("CN"), iCpf);
        b.Sql(QStringLiteral("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_DAT_PRT) "
                             "VALUES (?, '55', '001', ?, ?, ?)"),
              {iCod, 700 + iCod, 701 + iCod, dia});
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_COD_FOR, CM_CHV_NFE, CM_DAT_EMI, CM_DAT_NF, "
                             "CM_TEM_NFE, CM_XML) VALUES (?, ?, ?, ?, ?, ?, 'S', ?)"),
              {iCod, QString::number(800 + iCod), iFor, QStringLiteral("3524051234567800019555001000000%1").arg(800 + iCod),
               dia.addDays(-2), dia, xmlCompra(800 + iCod, dia.addDays(-40))});
        iCod += 10;

        TGeradorSped g(b.dm->DBAUTO());
        g.cfg.dIni = m.ini;
        g.cfg.dFim = QDate(m.ini.year(), m.ini.month(), m.ini.daysInMonth());
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        ASSERT_TRUE(g.Carregar(b.msg)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        // The default profile's one word: the purchase's items are not written.
        ASSERT_EQ(g.Problemas().size(), 1) << g.Problemas().value(0).sDescricao.toStdString();
        EXPECT_EQ(g.Problemas()[0].sLocal, QStringLiteral("C170"));
        const QStringList linhas = g.Linhas();
        EXPECT_TRUE(FalhasLayoutSped(linhas).isEmpty()) << FalhasLayoutSped(linhas).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(linhas.value(0).section(QLatin1Char('|'), 2, 2), QString::fromLatin1(m.codigo));
        QStringList situacoes;
        for (const QString& l : comRegistro(linhas, "C100"))
            situacoes << l.section(QLatin1Char('|'), 6, 6);
        EXPECT_EQ(situacoes, (QStringList{"00", "00", "02", "00", "05", "05"}));
        // The apuração from the analytical lines: exits debit, entries credit.
        qint64 debitos = 0, creditos = 0;
        QStringList cfops;
        for (const QString& l : comRegistro(linhas, "C190")) {
            const QString cfop = l.section(QLatin1Char('|'), 3, 3);
            cfops << cfop;
            const qint64 icms = qRound64(l.section(QLatin1Char('|'), 7, 7).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 100);
            (cfop.startsWith(QLatin1Char('5')) || cfop.startsWith(QLatin1Char('6')) ? debitos : creditos) += icms;
        }
        EXPECT_EQ(cfops, (QStringList{"5102", "5102", "1102"}));
        EXPECT_EQ(debitos, 4914);
        EXPECT_EQ(creditos, 819);
        const QString e110 = comRegistro(linhas, "E110").value(0);
        EXPECT_EQ(e110.section(QLatin1Char('|'), 2, 2), QStringLiteral("49,14"));
        EXPECT_EQ(e110.section(QLatin1Char('|'), 6, 6), QStringLiteral("8,19"));
        EXPECT_EQ(e110.section(QLatin1Char('|'), 11, 11), QStringLiteral("40,95"));
        EXPECT_EQ(e110.section(QLatin1Char('|'), 13, 13), QStringLiteral("40,95"));
        EXPECT_EQ(comRegistro(linhas, "E100").value(0),
                  QStringLiteral("|E100|%1|%2|").arg(Sped::Data(g.cfg.dIni), Sped::Data(g.cfg.dFim)));
    }
}

} // namespace livros_banco_teste

namespace livros_banco_teste {

// A month of the shop through the program's generator, in each profile and in the layouts of
// 2017, 2019, 2024 and 2027: sales (NF-e, NFC-e), a cancelled and a denied NF-e, a purchase with
// its stock entry, a voided range, a supplier's register change, a product's former description,
// its fuel code and its stock. Every line against the authority's own tables of the shared
// reference data: field count and order, formats, sizes, required fields filled.
TEST_F(LivrosBanco, CadaRegistroDeCadaPerfilContraATabelaDoLeiaute)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_PROD_CMB (CM_COD_CMB, CM_COD_EST, CM_COD_ANP) VALUES (1, 10, '210203001')"));
    // Every item of the purchase entered: an item of no product would be a C170 without its 0200.
    b.Sql(QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT, CM_NUM_ITE_XML) "
                         "SELECT 1 + N.N, 1, 10, 1, ?, 1 + N.N FROM (SELECT 1 AS N FROM RDB$DATABASE UNION ALL "
                         "SELECT 2 FROM RDB$DATABASE) N"), {maio});
    int iCod = 60;
    for (const int ano : {2017, 2019, 2024, 2027}) {
        const QDate dia(ano, 5, 10);
        if (ano != 2017) {
            emitido(iCod, 600 + iCod, dia, QStringLiteral("55"), QStringLiteral("AT"), iCli);
            emitido(iCod + 1, 601 + iCod, dia, QStringLiteral("65"), QStringLiteral("AT"), 1);
            emitido(iCod + 2, 602 + iCod, dia, QStringLiteral("55"), QStringLiteral("CN"), iCpf);
            b.Sql(QStringLiteral("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, "
                                 "CM_DAT_PRT) VALUES (?, '55', '001', ?, ?, ?)"),
                  {iCod, 700 + iCod, 701 + iCod, dia});
            b.Sql(QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_COD_FOR, CM_CHV_NFE, CM_DAT_EMI, CM_DAT_NF, "
                                 "CM_TEM_NFE, CM_XML) VALUES (?, ?, ?, ?, ?, ?, 'S', ?)"),
                  {iCod, QString::number(800 + iCod), iFor,
                   QStringLiteral("3524051234567800019555001000000%1").arg(800 + iCod), dia.addDays(-2), dia,
                   xmlCompra(800 + iCod, dia.addDays(-2))});
            b.Sql(QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT, "
                                 "CM_NUM_ITE_XML) VALUES (?, ?, 10, 1, ?, 1)"),
                  {iCod, iCod, dia});
        }
        b.Sql(QStringLiteral("INSERT INTO TAB_0175 (CM_COD_0175, CM_DATA, CM_NUM_CAMPO, CM_ANTES, CM_TIPO, CM_COD_PK) "
                             "VALUES (?, ?, '03', 'FORNECEDOR ANTIGO LTDA', 'FOR', ?)"),
              {iCod, dia, iFor});
        b.Sql(QStringLiteral("INSERT INTO TAB_0205 (CM_COD_0205, CM_COD_EST, CM_DESCR_ANT, CM_DATA_INI, CM_DATA_FIM) "
                             "VALUES (?, 10, 'PASTILHA ANTIGA', ?, ?)"),
              {iCod, dia.addYears(-1), dia});
        iCod += 10;
        for (const char* perfil : {"A", "B", "C"}) {
            SCOPED_TRACE(std::to_string(ano) + " " + perfil);
            TGeradorSped g(b.dm->DBAUTO());
            g.cfg.dIni = QDate(ano, 5, 1);
            g.cfg.dFim = QDate(ano, 5, 31);
            g.cfg.sPerfil = QString::fromLatin1(perfil);
            g.cfg.bIPIc170 = true;
            g.hoje = QDate(ano, 6, 1); // made once the month is over
            QList<TProblema> problemas;
            const ValidacoesSped::TResultado v = g.Valida();
            EXPECT_TRUE(v.Ok()) << v.problemas.value(0).sDescricao.toStdString();
            const QStringList linhas = g.Gera(v, problemas);
            EXPECT_TRUE(problemas.isEmpty()) << problemas.value(0).sDescricao.toStdString();
            const QStringList falhas = FalhasCamposSped(linhas);
            EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
            QStringList registros;
            for (const QString& l : linhas)
                if (!registros.contains(Sped::RegistroDe(l)))
                    registros << Sped::RegistroDe(l);
            QStringList esperados{"0000", "0001", "0005", "0100", "0150", "0175", "0190", "0200", "0205", "0206", "0990",
                                  "C001", "C100", "C190", "C990", "D001", "D990", "E001", "E100", "E110", "E990",
                                  "G001", "G990", "H001", "H005", "H010", "H990", "K001", "K990", "1001", "1010",
                                  "1990", "9001", "9900", "9990", "9999"};
            // The items of the purchase, the first document with any, after the sales' C190.
            if (QLatin1String(perfil) != QLatin1String("C"))
                esperados.insert(esperados.indexOf(QStringLiteral("C190")) + 1, QStringLiteral("C170"));
            // Block B, empty for a shop outside the Distrito Federal, in every layout from 2019 on.
            if (ano >= 2019)
                for (const char* reg : {"B001", "B990"})
                    esperados.insert(esperados.indexOf(QStringLiteral("C001")), QString::fromLatin1(reg));
            EXPECT_EQ(registros, esperados);
        }
    }
}

} // namespace livros_banco_teste

namespace livros_banco_teste {

// A delegate's view of a cell, as the view paints it, to find where its check box is.
class TDelegadoExposto : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};

// "SELECIONAR CONTADOR": a click on the "Usar" box itself and one beside it in its cell both mark
// the accountant once, in the grid and in the database, and the SPED then finds it.
TEST_F(LivrosBanco, CliqueNaCaixaUsarOuAoLadoMarcaUmaVez)
{
    const struct {
        const char* caso;
        bool bNaCaixa;
    } casos[] = {{"na caixa", true}, {"ao lado da caixa", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Contador::MarcaUsar(b.dm->DBAUTO(), iContador, false);
        b.msg.ditas.clear();
        TFrmSelContador f(*b.dm);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        ASSERT_EQ(f.Linhas(), 1);
        QTableView* grade = f.DbgridContador;
        const QModelIndex usar = grade->model()->index(0, 1);
        ASSERT_EQ(usar.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        QStyleOptionViewItem opcao;
        opcao.initFrom(grade->viewport());
        opcao.rect = grade->visualRect(usar);
        opcao.widget = grade;
        TDelegadoExposto().initStyleOption(&opcao, usar);
        const QRect caixa = grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, grade);
        ASSERT_TRUE(caixa.isValid());
        ASSERT_TRUE(opcao.rect.contains(caixa));
        const QPoint ponto = c.bNaCaixa ? caixa.center() : QPoint(opcao.rect.right() - 3, opcao.rect.center().y());
        ASSERT_TRUE(c.bNaCaixa || !caixa.contains(ponto));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        EXPECT_EQ(grade->model()->index(0, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        bool bMarcado = false;
        for (const Contador::TLinhaLista& l : Contador::Lista(b.dm->DBAUTO()))
            bMarcado = bMarcado || (l.iCodigo == iContador && l.bUsar);
        EXPECT_TRUE(bMarcado);
        EXPECT_EQ(b.msg.Textos(), QStringList{QStringLiteral("Contador selecionado com sucesso!")});
        EXPECT_TRUE(LeituraSped::Contador(b.dm->DBAUTO()).bExiste);
    }
}

} // namespace livros_banco_teste

namespace livros_banco_teste {

// The name each book proposes: the book, the company's CNPJ without its mask, the period's year
// and month; a company without a CNPJ gives the book and the month.
TEST_F(LivrosBanco, NomeDoArquivoPelaEmpresaEPeloPeriodo)
{
    const struct {
        QDate ini;
        bool bSemCnpj;
        const char *sped, *sintegra;
    } casos[] = {
        {QDate(2017, 5, 1), false, "SPED_11222333000181_201705.txt", "SINTEGRA_11222333000181_201705.txt"},
        {QDate(2024, 12, 1), false, "SPED_11222333000181_202412.txt", "SINTEGRA_11222333000181_202412.txt"},
        {QDate(2024, 2, 1), true, "SPED_202402.txt", "SINTEGRA_202402.txt"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sped);
        if (c.bSemCnpj)
            b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_CNPJ = NULL"));
        TGeradorSped sped(b.dm->DBAUTO());
        sped.cfg.dIni = c.ini;
        TGeradorSintegra sintegra(b.dm->DBAUTO());
        sintegra.cfg.dIni = c.ini;
        EXPECT_EQ(sped.NomeArquivo(), QString::fromLatin1(c.sped));
        EXPECT_EQ(sintegra.NomeArquivo(), QString::fromLatin1(c.sintegra));
    }
}

} // namespace livros_banco_teste

namespace livros_banco_teste {

// Record 0005 takes the company's trade name, and nothing for the placeholder a new database
// carries: the checks then say the trade name is missing, as for an empty one.
TEST_F(LivrosBanco, FantasiaDaEmpresaNoRegistro0005)
{
    const struct {
        const char* gravado;
        const char* em0005;
        bool bProblema;
    } casos[] = {
        {"QUELLOX AUTO", "QUELLOX AUTO", false},
        {"FANTASIA", "", true},
        {" fantasia ", "", true},
        {"", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravado);
        b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = ?"), {QString::fromLatin1(c.gravado)});
        TGeradorSped g = gerador();
        const ValidacoesSped::TResultado v = g.Valida();
        QList<TProblema> p;
        const QString l0005 = comRegistro(g.Gera(v, p), "0005").value(0);
        EXPECT_EQ(l0005.section(QLatin1Char('|'), 2, 2), QString::fromLatin1(c.em0005)) << l0005.toStdString();
        const bool bProblema = v.problemas.contains(TProblema{"CAD. EMPRESA", "Fantasia", "Nenhum valor informado."});
        EXPECT_EQ(bProblema, c.bProblema);
    }
}

} // namespace livros_banco_teste

namespace livros_banco_teste {

// A supplier with an alphanumeric CNPJ (12.ABC.345/01DE-35) and its NF-e entered in August 2026.
// The SPED of the month passes the register checks, writes the participant's CNPJ and the key with
// their letters, and every line passes the layout's tables; SINTEGRA's CNPJ fields take digits
// only, so its book is refused, naming the supplier and the note, and nothing is written.
TEST_F(LivrosBanco, FornecedorComCnpjAlfanumericoNoSpedERecusadoNoSintegra)
{
    const QString sChave = QStringLiteral("43241112ABC34501DE35550010001234561102030403");
    const QDate dia(2026, 8, 5);
    b.Sql(QStringLiteral("UPDATE TAB_CAD_FOR SET CM_CNPJ_FOR = '12ABC34501DE35' WHERE CM_COD_FOR = ?"), {iFor});
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_COD_FOR, CM_CHV_NFE, CM_DAT_EMI, CM_DAT_NF, "
                         "CM_TEM_NFE, CM_XML) VALUES (90, '123456', ?, ?, ?, ?, 'S', ?)"),
          {iFor, sChave, dia.addDays(-2), dia, arquivo("nfe_compra/nfe400_proc_cnpj_alfanumerico.xml")});
    for (int n = 1; n <= 3; ++n)
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT, "
                             "CM_NUM_ITE_XML, CM_CFOP_ENT_SPED) VALUES (?, 90, 10, 1, ?, ?, '1403')"),
              {90 + n, dia, n});

    for (const char* perfil : {"A", "B", "C"}) {
        SCOPED_TRACE(perfil);
        TGeradorSped g(b.dm->DBAUTO());
        g.cfg.dIni = QDate(2026, 8, 1);
        g.cfg.dFim = QDate(2026, 8, 31);
        g.cfg.sPerfil = QString::fromLatin1(perfil);
        QList<TProblema> problemas;
        const QStringList linhas = g.Gera(g.Valida(), problemas);
        QStringList textos;
        for (const TProblema& p : problemas)
            textos << p.sDescricao;
        EXPECT_TRUE(problemas.isEmpty()) << textos.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(FalhasLayoutSped(linhas).isEmpty()) << FalhasLayoutSped(linhas).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(FalhasCamposSped(linhas).isEmpty()) << FalhasCamposSped(linhas).join(QLatin1Char('\n')).toStdString();
        const QStringList r0150 = comRegistro(linhas, "0150");
        ASSERT_EQ(r0150.size(), 1);
        EXPECT_EQ(r0150[0].section(QLatin1Char('|'), 2, 2), QStringLiteral("20_%1").arg(iFor));
        EXPECT_EQ(r0150[0].section(QLatin1Char('|'), 5, 6), QStringLiteral("12ABC34501DE35|"));
        const QStringList c100 = comRegistro(linhas, "C100");
        ASSERT_EQ(c100.size(), 1);
        EXPECT_EQ(c100[0].section(QLatin1Char('|'), 4, 4), QStringLiteral("20_%1").arg(iFor));
        EXPECT_EQ(c100[0].section(QLatin1Char('|'), 9, 9), sChave);
    }

    TGeradorSintegra s(b.dm->DBAUTO());
    s.cfg.dIni = QDate(2026, 8, 1);
    s.cfg.dFim = QDate(2026, 8, 31);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(s.Carregar(b.msg));
    EXPECT_TRUE(s.Linhas().isEmpty());
    EXPECT_FALSE(s.PodeSalvar());
    EXPECT_TRUE(b.msg.Textos().contains(QStringLiteral(
        "O arquivo do SINTEGRA não foi gerado: há CNPJ alfanumérico, que o leiaute do arquivo não comporta.\n"
        "Verifique na aba: ERROS & VALIDAÇÕES.")))
        << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    QStringList descricoes;
    for (const Sintegra::TProblema& p : s.Problemas())
        if (p.sCampo == QLatin1String("CNPJ"))
            descricoes << p.sRegistro + QLatin1Char(' ') + p.sDescricao;
    EXPECT_EQ(descricoes, QStringList{QStringLiteral(
                              "FORNECEDOR O CNPJ alfanumérico 12.ABC.345/01DE-35 de DISTRIBUIDORA GAÚCHA DE AUTOPEÇAS "
                              "(NF-e número 123456) não pode ser escrito no arquivo. O leiaute do SINTEGRA só aceita "
                              "números no CNPJ.")});
}

} // namespace livros_banco_teste

namespace livros_banco_teste {

// A period of 2027 with a note that carries the reform's groups (its vNFTot R$ 10,00 over vNF):
// the layout of 2027 ("021", shipped) has no record for IBS or CBS; from 2027 C100's VL_DOC is the
// note's total with them (vNFTot), while C190's VL_OPR, what the items come to, never has them.
// The same note in December 2026 is valued at vNF.
TEST_F(LivrosBanco, UmPeriodoDe2027TemOTotalComIbsECbsNoC100ENaoNoC190)
{
    const struct {
        QDate dia;
        const char* codigo;
        const char* vlDoc;
    } casos[] = {{QDate(2027, 1, 4), "021", "146,50"}, {QDate(2026, 12, 4), "020", "136,50"}};
    int n = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        TNFe nfe = notaDoDia(2, 55, 181 + n, c.dia, 10);
        for (int i = 0; i < nfe.Det.Count(); ++i) {
            TIBSCBS& g = nfe.Det[i].Imposto.IBSCBS;
            g.CST = QStringLiteral("000");
            g.cClassTrib = QStringLiteral("000001");
            g.bgIBSCBS = true;
            g.vBC = nfe.Det[i].Prod.vProd;
            g.vCBS = TDecimal4::DeBruto(i == 0 ? 30000 : 70000);
        }
        nfe.Total.IBSCBSTot.bInformado = true;
        nfe.Total.IBSCBSTot.vCBS = TDecimal4::DeBruto(100000);
        nfe.Total.IBSCBSTot.vNFTot = TDecimal4::DeBruto(nfe.Total.ICMSTot.vNF.Bruto() + 100000);
        b.Sql(QStringLiteral("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_TIP_AMB, CM_TIP_EMI, CM_DAT_EMI, "
                             "CM_COD_CLI, CM_COD_FOR, CM_COD_SEG, CM_INFO_DEST, CM_XML_ENTRG) VALUES (?, '55', ?, 1, 1, ?, ?, 0, 0, "
                             "'N', ?)"),
              {n, 181 + n, c.dia, iCli, xmlDe(nfe)});
        b.Sql(QStringLiteral("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, 'AT')"), {n, n});
        TGeradorSped g(b.dm->DBAUTO());
        g.cfg.dIni = QDate(c.dia.year(), c.dia.month(), 1);
        g.cfg.dFim = QDate(c.dia.year(), c.dia.month(), c.dia.daysInMonth());
        QList<TProblema> problemas;
        const QStringList linhas = g.Gera(g.Valida(), problemas);
        EXPECT_TRUE(FalhasLayoutSped(linhas).isEmpty()) << FalhasLayoutSped(linhas).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(comRegistro(linhas, "0000").value(0).section(QLatin1Char('|'), 2, 2), QString::fromLatin1(c.codigo));
        const QStringList c100 = comRegistro(linhas, "C100");
        ASSERT_EQ(c100.size(), 1);
        EXPECT_EQ(c100[0].section(QLatin1Char('|'), 8, 8), QString::number(181 + n));
        EXPECT_EQ(c100[0].section(QLatin1Char('|'), 12, 12), QString::fromLatin1(c.vlDoc)) << c100[0].toStdString();
        qint64 vlOpr = 0;
        for (const QString& l : comRegistro(linhas, "C190"))
            vlOpr += qRound64(l.section(QLatin1Char('|'), 5, 5).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 100);
        EXPECT_EQ(vlOpr, 13650);
        for (const QString& l : linhas)
            EXPECT_FALSE(l.contains(QStringLiteral("IBS")) || l.contains(QStringLiteral("CBS"))) << l.toStdString();
        n += 10;
    }
}

} // namespace livros_banco_teste

namespace livros_banco_teste {

// The inventory of a change of the goods' taxation (motive 02), profile B, "Bloco H com todos os
// produtos", May 2024, through the window: three products in stock since April and not moved in
// May, each of 0,5 at 30,99 (15,495: 15,50 written), have their 0200 and 0190, H005 says the sum
// of the H010 written (not 46,49), each H010 has its H020 (the item's CST and its ICMS at the
// item's rate); the purchase billed in CX of the product stocked in UN, entered at 12 a box, has
// its 0220. The whole file passes the layout's structure, block B included.
TEST_F(LivrosBanco, InventarioDeMudancaDeTributacaoComTodosOsProdutos)
{
    const QDate dia(2024, 5, 10);
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_ORI_GEM = '0' WHERE CM_COD_EST = 10"));
    for (const int cod : {20, 21, 22}) {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_NCM, CM_CEST, CM_VAL_CUST, "
                             "CM_VAL_CMP, CM_ORI_GEM) VALUES (?, ?, 'PC', '87089990', '0107500', 30.99, 28, '1')"),
              {cod, QStringLiteral("JUNTA %1").arg(cod)});
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) VALUES (?, ?, 0.5, ?)"),
              {100 + cod, cod, QDate(2024, 4, 3)});
    }
    for (const int cod : {10, 20, 21, 22})
        b.Sql(QStringLiteral("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS, "
                             "CM_ICMS_PDR) VALUES (?, ?, 'NORMAL', '00', 18, 'S')"),
              {cod, cod});
    TNFe compra = notaCompra(902, dia);
    compra.Det[0].Prod.uCom = compra.Det[0].Prod.uTrib = QStringLiteral("CX");
    compra.Det[0].Prod.qCom = compra.Det[0].Prod.qTrib = TDecimal4::DeBruto(20000);
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_COD_FOR, CM_CHV_NFE, CM_DAT_EMI, CM_DAT_NF, CM_TEM_NFE, "
                         "CM_XML) VALUES (90, '902', ?, '35240512345678000195550010000009021000009020', ?, ?, 'S', ?)"),
          {iFor, dia, dia, xmlDe(compra)});
    b.Sql(QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT, CM_NUM_ITE_XML, "
                         "CM_UNI_DAD, CM_UNI_DAD_ENTR, CM_FAT_CONV, CM_QTD_CONV, CM_QTD_ENTR) "
                         "VALUES (90, 90, 10, 24, ?, 1, 'CX', 'UN', 'M', 12, 24)"),
          {dia});

    TFrmSped w(*b.dm);
    w.Datapickini->setDate(QDate(2024, 5, 20));
    w.CmbBoxMes->setCurrentIndex(4);
    w.CmbBoxMesCloseUp();
    w.cmbPerfil->setCurrentIndex(1);
    w.chkHTodosProd->setChecked(true);
    w.cmbMotInventario->setCurrentIndex(1);
    b.msg.respostas = {true};
    w.btnGerarClick();
    ASSERT_TRUE(w.cxButton1->isEnabled());
    EXPECT_TRUE(w.Gerador().Problemas().isEmpty()) << w.Gerador().Problemas().value(0).sDescricao.toStdString();
    const QStringList linhas = w.Gerador().Linhas();
    EXPECT_TRUE(FalhasCamposSped(linhas).isEmpty()) << FalhasCamposSped(linhas).join(QLatin1Char('\n')).toStdString();

    QStringList itens;
    for (const QString& l : comRegistro(linhas, "0200"))
        itens << l.section(QLatin1Char('|'), 2, 2) + QLatin1Char(' ') + l.section(QLatin1Char('|'), 6, 6);
    EXPECT_EQ(itens, (QStringList{"10 UN", "20 PC", "21 PC", "22 PC"}));
    QStringList unidades;
    for (const QString& l : comRegistro(linhas, "0190"))
        unidades << l.section(QLatin1Char('|'), 2, 2);
    for (const char* u : {"UN", "PC", "CX"})
        EXPECT_TRUE(unidades.contains(QString::fromLatin1(u))) << u;
    EXPECT_EQ(comRegistro(linhas, "0220"), QStringList{QStringLiteral("|0220|CX|12||")});
    EXPECT_EQ(linhas.value(linhas.indexOf(comRegistro(linhas, "0220").value(0)) - 1).section(QLatin1Char('|'), 1, 2),
              QStringLiteral("0200|10"));
    EXPECT_EQ(comRegistro(linhas, "C170").value(0).section(QLatin1Char('|'), 3, 6), QStringLiteral("10|PASTILHA DE FREIO DIANTEIRA 1|2|CX"));

    // Product 10 holds its April stock of the fixture's purchase plus May's 24: 27 at 10,50.
    const QStringList h = comRegistro(linhas, "H005") + comRegistro(linhas, "H010") + comRegistro(linhas, "H020");
    EXPECT_EQ(h, (QStringList{"|H005|31052024|330,00|02|", "|H010|10|UN|27|10,5|283,5|0||||283,5|",
                              "|H010|20|PC|0,5|30,99|15,5|0||||15,5|", "|H010|21|PC|0,5|30,99|15,5|0||||15,5|",
                              "|H010|22|PC|0,5|30,99|15,5|0||||15,5|", "|H020|000|283,50|51,03|",
                              "|H020|100|15,50|2,79|", "|H020|100|15,50|2,79|", "|H020|100|15,50|2,79|"}));
}

} // namespace livros_banco_teste

namespace livros_banco_teste {

// 0220's factor: the entry line's own conversion when the item record gives the unit the line
// came in, else the stock units entered over the record's quantity; nothing when neither tells.
TEST(FatorConversaoSped, DaLinhaDeEntradaOuDasQuantidades)
{
    const struct {
        const char* unidLinha;
        const char* fat;
        qint64 convCentesimos, pecMilesimos;
        const char* unidRegistro;
        double qRegistro;
        const char* fator;
    } casos[] = {
        {"CX", "M", 1200, 24000, "CX", 2, "12"},      // a box of 12 multiplied
        {"CX", "D", 800, 250, "cx", 2, "0,125"},      // a box of 8 divided, whatever the case
        {"CX", "M", 1200, 24000, "PC", 4, "6"},       // the record in another unit: 24 over 4
        {"UN", "M", 100, 2125, "KG", 1, "2,125"},     // thousandths of the stock kept
        {"UN", "M", 100, 1000, "PC", 3, "0,333333"},  // to the millionth
        {"UN", "M", 100, 0, "PC", 3, ""},             // nothing entered: no factor
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.unidLinha) + " " + c.unidRegistro);
        LeituraSped::TItemEntrada e;
        e.sUnid = QString::fromLatin1(c.unidLinha);
        e.sFatConv = QString::fromLatin1(c.fat);
        e.iQtdConvCentesimos = c.convCentesimos;
        e.iQtdPecMilesimos = c.pecMilesimos;
        const qint64 f = LeituraSped::FatorConversao(e, QString::fromLatin1(c.unidRegistro), std::llround(c.qRegistro * 10000));
        EXPECT_EQ(f > 0 ? Sped::Fator(f) : QString(), QString::fromLatin1(c.fator));
    }
}

// "Carregar Informações" on a month the program writes no book of gives no file and says why:
// the months of the layouts before 2017 and a month still to come, even once the calendar knows
// that year's layout (a future month has no documents yet, and its book would pass as sound).
TEST_F(LivrosBanco, MesSemLivroNaJanelaDizPorQueENaoGeraArquivo)
{
    const QDate hoje = RelogioFiscal::Hoje(*b.dm);
    const QDate futuro = QDate(hoje.year(), hoje.month(), 1).addMonths(3);
    CalendarioTeste::LeiauteSped(b.inst, hoje.year(), "021");
    if (futuro.year() != hoje.year())
        CalendarioTeste::LeiauteSped(b.inst, futuro.year(), "022");
    const struct {
        QDate ini;
        QString aviso; // a piece of the notice
    } casos[] = {
        {QDate(2009, 1, 1), QStringLiteral("O período de 01/2009 é do leiaute 002 do SPED Fiscal")},
        {QDate(2012, 7, 1), QStringLiteral("O período de 07/2012 é do leiaute 006 do SPED Fiscal")},
        {QDate(2016, 12, 1), QStringLiteral("O período de 12/2016 é do leiaute 010 do SPED Fiscal")},
        {futuro, QStringLiteral("O período de %1 ainda não começou").arg(futuro.toString(QStringLiteral("MM/yyyy")))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini.toString(Qt::ISODate).toStdString());
        TFrmSped f(*b.dm);
        f.Datapickini->setDate(c.ini);
        f.CmbBoxMes->setCurrentIndex(c.ini.month() - 1);
        f.CmbBoxMesCloseUp();
        b.msg.ditas.clear();
        b.msg.respostas = {true, true};
        f.btnGerarClick();
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_TRUE(b.msg.ditas[0].texto.contains(c.aviso)) << b.msg.ditas[0].texto.toStdString();
        EXPECT_TRUE(f.MemoSped->toPlainText().isEmpty());
        EXPECT_TRUE(f.Gerador().Linhas().isEmpty());
        EXPECT_FALSE(f.cxButton1->isEnabled());
    }
    // The month under way still gives its book.
    TFrmSped f(*b.dm);
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    f.btnGerarClick();
    EXPECT_TRUE(f.cxButton1->isEnabled()) << (b.msg.ditas.isEmpty() ? std::string() : b.msg.ditas.last().texto.toStdString());
}

} // namespace livros_banco_teste

namespace livros_banco_teste {

// Both inventories keep the stock as it is held, to the thousandth, and name each product in stock
// they leave out for want of a value. Product 30: 7,125 at 4,00; 31: 2 with no value ever typed;
// the fixture's 10 holds 3 at 9,00 (cost 10,50). The month's purchase also brings 33 and 34, whose
// exits leave them none (2 in, 2 out) and less than none (1 in, 3 out): no line in either case.
TEST_F(LivrosBanco, InventariosComEstoqueDeTresCasasENomeiamOProdutoSemValor)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_NCM, CM_VAL_CUST, CM_VAL_CMP) "
                         "VALUES (30, 'GRAXA', 'KG', '27101932', 4, 4)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_NCM) "
                         "VALUES (31, 'ARRUELA', 'UN', '73182200')"));
    const QDate abril(2017, 4, 20);
    int iIte = 300;
    for (const auto& [cod, qtd] : {std::pair{30, QStringLiteral("7.125")}, std::pair{31, QStringLiteral("2")}})
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) VALUES (?, ?, %1, ?)").arg(qtd),
              {iIte++, cod, abril});
    for (const auto& [cod, entra, sai] : {std::tuple{33, 2, 2}, std::tuple{34, 1, 3}}) {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_NCM, CM_VAL_CUST, CM_VAL_CMP) "
                             "VALUES (?, 'PRESILHA', 'UN', '73182200', 3, 3)"), {cod});
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) VALUES (?, 1, ?, ?, ?)"),
              {iIte++, cod, entra, maio});
        b.Sql(QStringLiteral("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_COD_EST, CM_QTD, CM_TIPO, CM_DATA) "
                             "VALUES (?, ?, ?, 'MA', ?)"), {cod, cod, sai, maio});
    }

    TGeradorSintegra s(b.dm->DBAUTO());
    s.cfg.dIni = QDate(2017, 5, 1);
    s.cfg.dFim = QDate(2017, 5, 31);
    s.cfg.bReg74 = true;
    b.msg.respostas = {true};
    ASSERT_TRUE(s.Carregar(b.msg));
    // A product left out of the inventory is no success.
    EXPECT_EQ(b.msg.ditas.last().texto, QStringLiteral("Dados do arquivo carregados, com %1 apontamento(s) do que o arquivo "
                                                       "deixou de fora ou pede conferência.\nVerifique na aba: ERROS & VALIDAÇÕES.")
                                            .arg(s.Problemas().size()));
    QStringList r74;
    for (const QString& l : s.Linhas())
        if (l.startsWith(QLatin1String("74")))
            r74 << l.mid(10, 14).trimmed() + QLatin1Char(' ') + l.mid(24, 13) + QLatin1Char(' ') + l.mid(37, 13);
    EXPECT_EQ(r74, (QStringList{"10 0000000003000 0000000002700", "30 0000000007125 0000000002850"}));
    QStringList semValor;
    for (const Sintegra::TProblema& p : s.Problemas())
        if (p.sRegistro == QLatin1String("74"))
            semValor << p.sDescricao;
    EXPECT_EQ(semValor, QStringList{QStringLiteral("O produto 31 (ARRUELA) tem 2 em estoque e nenhum valor de compra: "
                                                   "fica fora do inventário.")});

    // The SPED by each road of block H: every product, and the ones the period moved.
    for (const bool bTodos : {true, false}) {
        SCOPED_TRACE(bTodos ? "todos os produtos" : "movimentados");
        TGeradorSped g = gerador();
        g.cfg.bHTodosProd = bTodos;
        g.cfg.bValorCusto = false;
        const ValidacoesSped::TResultado v = g.Valida();
        QList<TProblema> problemas;
        const QStringList h010 = comRegistro(g.Gera(v, problemas), "H010");
        QStringList inventario, h;
        for (const QString& l : h010)
            inventario << l.section(QLatin1Char('|'), 2, 4);
        for (const TProblema& p : problemas)
            if (p.sLocal == QLatin1String("H010"))
                h << p.sDescricao;
        if (bTodos) {
            EXPECT_EQ(inventario, (QStringList{"10|UN|3", "30|KG|7,125"}));
            // Loaded by its window's road, the run's list is what the message points to.
            b.msg.ditas.clear();
            b.msg.respostas = {true, true, true, true};
            ASSERT_TRUE(g.Carregar(b.msg));
            EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(QStringLiteral("Dados do arquivo carregados, com ")))
                << b.msg.ditas.last().texto.toStdString();
            EXPECT_EQ(h, (QStringList{QStringLiteral("O produto 31 tem 2 em estoque e nenhum valor de compra: "
                                                     "fica fora do inventário."),
                                      QStringLiteral("O produto 34 tem estoque negativo (-2) na data do inventário: "
                                                     "fica fora do inventário.")}));
        } else {
            // Of the products May's purchase moved only 10 has stock; 34's below zero is said.
            EXPECT_EQ(inventario, QStringList{QStringLiteral("10|UN|3")});
            EXPECT_EQ(h, QStringList{QStringLiteral("O produto 34 tem estoque negativo (-2) na data do inventário: "
                                                    "fica fora do inventário.")});
        }
    }
}

// A profile without items says, in the run's list, that the received documents' items are not
// written; one with items writes them and says nothing.
TEST_F(LivrosBanco, PerfilSemItensDizQueOC170NaoEhGerado)
{
    struct TCaso {
        const char* perfil;
        QStringList avisos;
        bool bC170;
    };
    const QList<TCaso> casos{
        {"C", {QStringLiteral("No perfil C os itens (registro C170) de 1 documento(s) recebido(s) não são gerados; "
                              "para gerá-los escolha o perfil A ou B.")}, false},
        {"B", {}, true},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.perfil);
        TGeradorSped g = gerador();
        g.hoje = QDate(2017, 6, 10);
        g.cfg.sPerfil = QString::fromLatin1(c.perfil);
        b.msg.respostas = {true, true}; // load, and go past the register's problem
        ASSERT_TRUE(g.Carregar(b.msg)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        const QStringList linhas = g.Linhas();
        QStringList avisos;
        for (const TProblema& p : g.Problemas())
            if (p.sLocal == QLatin1String("C170"))
                avisos << p.sDescricao;
        EXPECT_EQ(avisos, c.avisos);
        EXPECT_EQ(!comRegistro(linhas, "C170").isEmpty(), c.bC170);
    }
}

// A purchase that charges ST (CST 10: base 154,00, ST 15,72) has its record 53 and its item's ST
// base in record 54; one whose ST was retained before (CST 60: 44,44 and 8,00 retained) charges
// none on the note: no record 53 and no ST base in 54.
TEST_F(LivrosBanco, SintegraDaCompraComSubstituicaoTributaria)
{
    const QDate dia(2017, 5, 12);
    struct TCaso {
        int nNF;
        zvConversao::TpcnCSTIcms cst;
        qint64 vBCST, vICMSST, vBCSTRet, vICMSSTRet;
    };
    const TCaso casos[] = {{902, zvConversao::TpcnCSTIcms::cst10, 1540000, 157200, 0, 0},
                           {903, zvConversao::TpcnCSTIcms::cst60, 0, 0, 444400, 80000}};
    for (const TCaso& c : casos) {
        TNFe compra = notaCompra(c.nNF, dia);
        TICMS& ic = compra.Det[0].Imposto.ICMS;
        ic.CST = c.cst;
        ic.vBCST = TDecimal4::DeBruto(c.vBCST);
        ic.pICMSST = TDecimal4::DeBruto(c.vBCST ? 180000 : 0);
        ic.vICMSST = TDecimal4::DeBruto(c.vICMSST);
        ic.vBCSTRet = TDecimal4::DeBruto(c.vBCSTRet);
        ic.vICMSSTRet = TDecimal4::DeBruto(c.vICMSSTRet);
        compra.Total.ICMSTot.vBCST = ic.vBCST;
        compra.Total.ICMSTot.vST = ic.vICMSST;
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_COD_FOR, CM_CHV_NFE, CM_DAT_EMI, CM_DAT_NF, "
                             "CM_TEM_NFE, CM_XML) VALUES (?, ?, ?, ?, ?, ?, 'S', ?)"),
              {c.nNF, QString::number(c.nNF), iFor, QStringLiteral("351705123456780001955500100000%1").arg(c.nNF).leftJustified(44, QLatin1Char('0')),
               dia, dia, xmlDe(compra)});
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT, "
                             "CM_NUM_ITE_XML, CM_CFOP_ENT_SPED) VALUES (?, ?, 10, 1, ?, 1, '1403')"),
              {c.nNF, c.nNF, dia});
    }
    TGeradorSintegra g(b.dm->DBAUTO());
    g.cfg.dIni = QDate(2017, 5, 1);
    g.cfg.dFim = QDate(2017, 5, 31);
    b.msg.respostas = {true};
    ASSERT_TRUE(g.Carregar(b.msg));
    EXPECT_TRUE(FalhasLayoutSintegra(g.Linhas()).isEmpty())
        << FalhasLayoutSintegra(g.Linhas()).join(QLatin1Char('\n')).toStdString();
    QStringList r53, base54;
    for (const QString& l : g.Linhas()) {
        if (l.startsWith(QLatin1String("53")))
            r53 << l.mid(45, 6) + QLatin1Char(' ') + l.mid(51, 4) + QLatin1Char(' ') + l.mid(55, 1) + QLatin1Char(' ')
                       + l.mid(56, 13) + QLatin1Char(' ') + l.mid(69, 13);
        if (l.startsWith(QLatin1String("54")) && (l.mid(21, 6) == QLatin1String("000902") || l.mid(21, 6) == QLatin1String("000903")))
            base54 << l.mid(21, 6) + QLatin1Char(' ') + l.mid(98, 12);
    }
    // The fixture's purchase charges ST too (144,44 and 8,00).
    EXPECT_EQ(r53, (QStringList{QStringLiteral("001234 1403 T 0000000014444 0000000000800"),
                                QStringLiteral("000902 1403 T 0000000015400 0000000001572")}));
    EXPECT_EQ(base54, (QStringList{QStringLiteral("000902 000000015400"), QStringLiteral("000903 000000000000")}));
}

// The fixture's purchase books its first item (CST 10, ICMS 18,00 on 100,00) as 1403, a purchase for
// resale under ST: the substituted buyer credits none of it. Its C170 and C190 carry no ICMS, its
// C100 the sum of its C190, and E110's credits only what the other entries' lines credit.
TEST_F(LivrosBanco, CompraParaRevendaComSubstituicaoNaoCreditaOIcms)
{
    TGeradorSped g = gerador();
    g.cfg.sPerfil = QStringLiteral("B");
    QList<TProblema> problemas;
    const QStringList linhas = g.Gera(g.Valida(), problemas);
    const auto centavos = [](const QString& v) { return qRound64(QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * 100); };
    const auto campo = [](const QString& l, int i) { return l.section(QLatin1Char('|'), i, i); };
    QString c100;
    QStringList c170, c190;
    qint64 iCreditos = 0, iDoc = 0;
    bool bDaCompra = false;
    for (const QString& l : linhas) {
        const QString reg = Sped::RegistroDe(l);
        if (reg == QLatin1String("C100")) {
            bDaCompra = campo(l, 8) == QLatin1String("1234");
            if (bDaCompra)
                c100 = l;
        }
        if (reg == QLatin1String("C190") && QStringLiteral("123").contains(campo(l, 3).left(1)))
            iCreditos += centavos(campo(l, 7));
        if (!bDaCompra)
            continue;
        if (reg == QLatin1String("C170") && campo(l, 11) == QLatin1String("1403"))
            c170 << campo(l, 13) + QLatin1Char(' ') + campo(l, 14) + QLatin1Char(' ') + campo(l, 15);
        if (reg == QLatin1String("C190")) {
            iDoc += centavos(campo(l, 7));
            if (campo(l, 3) == QLatin1String("1403"))
                c190 << campo(l, 4) + QLatin1Char(' ') + campo(l, 6) + QLatin1Char(' ') + campo(l, 7);
        }
    }
    EXPECT_EQ(c170, QStringList{QStringLiteral("0,00 0,00 0,00")});
    EXPECT_EQ(c190, QStringList{QStringLiteral("0,00 0,00 0,00")});
    ASSERT_FALSE(c100.isEmpty());
    EXPECT_EQ(centavos(campo(c100, 22)), iDoc);
    const QStringList e110 = comRegistro(linhas, "E110");
    ASSERT_EQ(e110.size(), 1);
    EXPECT_EQ(centavos(campo(e110[0], 6)), iCreditos);
}

// A month not begun has no SINTEGRA: refused with its reason, as the SPED refuses it; the month
// under way is made.
TEST_F(LivrosBanco, SintegraDeMesNaoIniciadoNaoEhGerado)
{
    const struct {
        QDate ini;
        bool bGerado;
    } casos[] = {{QDate(2017, 6, 1), false}, {QDate(2017, 5, 1), true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini.toString(Qt::ISODate).toStdString());
        TGeradorSintegra g(b.dm->DBAUTO());
        g.cfg.dIni = c.ini;
        g.cfg.dFim = QDate(c.ini.year(), c.ini.month(), c.ini.daysInMonth());
        g.hoje = QDate(2017, 5, 20);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_EQ(g.Carregar(b.msg), c.bGerado);
        EXPECT_EQ(g.PodeSalvar(), c.bGerado);
        EXPECT_EQ(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("ainda não começou")), !c.bGerado)
            << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    }
}

// Block B goes out without movement: a shop of the Distrito Federal, whose ISS it would hold, is
// told so in the run's list; a shop of another state is not.
TEST_F(LivrosBanco, BlocoBDoDistritoFederalSemIssEhDito)
{
    for (const char* uf : {"DF", "SP"}) {
        SCOPED_TRACE(uf);
        b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_UF = ?"), {QString::fromLatin1(uf)});
        TGeradorSped g = gerador();
        g.cfg.dIni = QDate(2024, 5, 1);
        g.cfg.dFim = QDate(2024, 5, 31);
        g.hoje = QDate(2024, 6, 10);
        g.cfg.sPerfil = QStringLiteral("B");
        b.msg.respostas = {true, true}; // load, and go past the register's problems
        ASSERT_TRUE(g.Carregar(b.msg)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(comRegistro(g.Linhas(), "B001").isEmpty());
        QStringList avisos;
        for (const TProblema& p : g.Problemas())
            if (p.sLocal == QLatin1String("B001"))
                avisos << p.sCampo;
        EXPECT_EQ(avisos, qstrcmp(uf, "DF") == 0 ? QStringList{QStringLiteral("ISS")} : QStringList{});
    }
}

// An inventory of a change of taxation (motive 02) gives each item its ICMS situation in H020. A
// product with none listed and gone past makes no file with an empty CST; with its situation the
// file is made.
TEST_F(LivrosBanco, InventarioComH020SemSituacaoNaoGeraArquivo)
{
    for (const bool bComSituacao : {false, true}) {
        SCOPED_TRACE(bComSituacao ? "com situação" : "sem situação");
        if (bComSituacao)
            b.Sql(QStringLiteral("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, "
                                 "CM_ALQ_ICMS, CM_ICMS_PDR) VALUES (10, 10, 'NORMAL', '00', 18, 'S')"));
        TGeradorSped g = gerador();
        g.hoje = QDate(2017, 6, 10);
        g.cfg.bHTodosProd = true;
        g.cfg.iMotInventario = 1;
        b.msg.respostas = {true, true}; // load, and go past the listed problems
        EXPECT_EQ(g.Carregar(b.msg), bComSituacao) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(g.PodeSalvar(), bComSituacao);
        QStringList h020;
        for (const TProblema& p : g.Problemas())
            if (p.sLocal == QLatin1String("H020"))
                h020 << p.sDescricao;
        EXPECT_EQ(h020, bComSituacao ? QStringList{}
                                     : QStringList{QStringLiteral("O produto 10 não tem a situação tributária do ICMS que o "
                                                                  "motivo do inventário pede (registro H020).")});
        if (bComSituacao)
            EXPECT_EQ(comRegistro(g.Linhas(), "H020").value(0).section(QLatin1Char('|'), 2, 2), QStringLiteral("000"));
    }
}

} // namespace livros_banco_teste
