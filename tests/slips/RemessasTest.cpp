// Registered slips after their issue, on a fresh database: three Bradesco slips of an invoice
// enrolled from their output options in the day's remittance (a second enrolment adds none), the
// remittance written from its control with the agreement's next number in its name and header
// (1 → 2, then 3 when written again), the file's slips paid back in the bank's return file read
// from the slip control; the refusals of an unregistered agreement; two stations pressing "Gerar
// Remessa" at once making one file under one number.
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "layouts/boleto/Boleto.h"
#include "receivables/AltDadosPgt.h"
#include "receivables/EdtParcelaBlt.h"
#include "slips/ConfigBlt.h"
#include "slips/CtrRemessas.h"
#include "slips/EmiteBoleto.h"
#include "slips/FrmCtrRemessas.h"
#include "slips/FrmEmiteBoleto.h"
#include "receivables/FrmNovoCtrBlt.h"
#include "slips/FrmOptionImpBoleto.h"
#include "slips/Retorno.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace teste_remessas {

constexpr int kCli = 900;
constexpr int kConta = 20;

QString Registro(int iLargura, const QList<QPair<int, QString>>& campos)
{
    QString l(iLargura, QLatin1Char(' '));
    for (const auto& [pos, texto] : campos)
        l.replace(pos - 1, texto.size(), texto);
    return l.left(iLargura);
}

QStringList LinhasDe(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = QString::fromLatin1(f.readAll()).split(s("\r\n"));
    l.removeLast();
    return l;
}

class TRemessasTest : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;
    int fatura = -1, cfg = -1;
    QStringList nossos;
    QString sParc;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, 'BRADESCO CC', 'BRADESCO CC', 'N')"),
              {kConta});
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END, CM_BAI_CLI, "
                "CM_CID_CLI, CM_UF_CLI, CM_CEP_CLI) VALUES (?, 'José da Silva', 'True', '111.444.777-35', 'Rua A', '10', 'Centro', "
                "'São Paulo', 'SP', '01000-000')"),
              {kCli});
        fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, "
                "CM_TOT_TAL) VALUES (?, 77, ?, 'RC', 300, 0, 0, 300)"),
              {fatura, kCli});
    }

    int Config(bool bRegistrada)
    {
        TConfigBLT c(*b.dm);
        Boletos::TLinha l = c.Novo();
        const QList<QPair<const char*, QVariant>> valores = {
            {"CM_NOM_CFG", s("BRADESCO")}, {"CM_ESP_CIE", s("DM")}, {"CM_NUM_CRT", s("09")}, {"CM_COD_BCO", s("237")},
            {"CM_AGC_BCO", s("1234")}, {"CM_DIG_AGC", s("0")}, {"CM_CTA_COR", s("7654321")}, {"CM_DIG_CTA", s("1")},
            {"CM_COD_CED", s("4321")}, {"CM_RAZ_SOC", s("OFICINA")}, {"CM_CNPJ", s("11222333000181")}, {"CM_END", s("RUA B")},
            {"CM_NUM_END", s("1")}, {"CM_BAI", s("CENTRO")}, {"CM_CID", s("SAO PAULO")}, {"CM_UF", s("SP")},
            {"CM_CEP", s("01000000")}, {"CM_COD_BCO_CTA", kConta}, {"CM_BLT_REG", bRegistrada ? s("S") : s("N")},
            {"CM_CNAB", s("240")}};
        for (const auto& [k, v] : valores)
            l.insert(s(k), v);
        QString campo;
        return c.Salva(l, campo);
    }

    // «Slips 1»'s issue: 300,00 in three slips of the invoice.
    void Emite(bool bRegistrada = true)
    {
        cfg = Config(bRegistrada);
        ASSERT_GT(cfg, 0) << b.msg.Textos().join('\n').toStdString();
        TNovoEmiteBoleto e(*b.dm);
        e.bFatura = true;
        e.iCodFatura = fatura;
        e.iCodCxa = 50;
        e.iCodDiaCxa = 8;
        e.iCodCli = kCli;
        e.CarregaCliente();
        e.iCodCfg = cfg;
        e.DatePgt = b.dm->DataServidor();
        e.DateVenc = e.DatePgt.addDays(10);
        e.sLinha2 = s("REF. PAGTO DA FATURA [NUMERO]");
        nossos = e.Emite(TEdtParcelaBlt::Gera(s("1"), 3, TCentavos::DeCentavos(30000), e.DateVenc));
        ASSERT_EQ(nossos.size(), 3) << b.msg.Textos().join('\n').toStdString();
        sParc = e.sCodParc;
        b.msg.ditas.clear();
    }

    QString Dia() const { return b.dm->DataServidor().toString(s("ddMMyyyy")); }
};


TEST_F(TRemessasTest, DaEmissaoARemessaEAoRetorno)
{
    Emite();
    // the output options as the slip control opens them for a slip of the issue
    std::unique_ptr<QDialog> j;
    auto* op = MostraJanela<TFrmOptionImpBoleto>(j, s("TFrmOptionImpBoleto"), *b.dm, nullptr,
                                                 {{"iCodCli", kCli}, {"sCodParc", sParc}, {"sEmail", QString()}});
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(op->Logica.linhas.size(), 3);
    b.msg.respostas = {true, true}; // create the day's remittance; include the slips
    QTest::mouseClick(op->BtnIncluir, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos().last(), s("Foram incluídos 3 boletos na remessa.")) << b.msg.Textos().join('\n').toStdString();
    EXPECT_TRUE(b.msg.Textos().contains(s("A remessa diária foi criada com sucesso.\nLembre-se de acessar o CTRL. DE BOLETOS > CTRL. DE "
                                          "REMESSAS - e transmitir essa remessa.")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_REM WHERE CM_STA_TUS = 'PREPARADA' AND CM_COD_CFG_BLT = ?"), {cfg}).toInt(), 1);
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT SUM(CM_VAL_BLT) FROM TAB_CTR_BLT_REM")).toDouble(), 300.0);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    QTest::mouseClick(op->BtnIncluir, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos().last(), s("Não foi incluído nenhum boleto na remessa."));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_BLT_REM")).toInt(), 3);
    // the invoice's number in the message line
    TDUDuRozide bol;
    ASSERT_GE(op->Logica.CarregaBoletos(bol), 0);
    EXPECT_TRUE(bol.ListadeBoletos[0].Mensagem.join('|').contains(s("REF. PAGTO DA FATURA 77"))) << bol.ListadeBoletos[0].Mensagem.join('|').toStdString();
    j.reset();

    // the remittance control: "Gerar Remessa" with the next number in the name and the header
    std::unique_ptr<QDialog> jr;
    auto* rem = MostraJanela<TFrmCtrRemessas>(jr, s("TFrmCtrRemessas"), *b.dm);
    ASSERT_NE(rem, nullptr);
    ASSERT_GT(rem->RemessaAtual(), 0);
    rem->sCaminhoRemessa = pasta.path();
    b.msg.ditas.clear();
    QTest::mouseClick(rem->BtnGerar, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo de remessa gerado com sucesso.")});
    const QString arq = QDir(pasta.path()).filePath(s("REM_2_") + Dia() + s(".rem"));
    const QStringList linhas = LinhasDe(arq);
    ASSERT_EQ(linhas.size(), 2 + 3 * 2) << arq.toStdString(); // header, a detail and its message record per slip, trailer (Bradesco: always CNAB 400)
    EXPECT_EQ(linhas[0].mid(110, 7), s("0000002"));
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_REMESSA FROM TAB_CFG_BLT WHERE CM_COD_CFG = ?"), {cfg}).toInt(), 2);
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_REM")).toString().trimmed(), s("GERADA"));
    // again: asked first, then the next number
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    QTest::mouseClick(rem->BtnGerar, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos().value(0), s("Essa remessa já está marcada como GERADA. Deseja gerar novamente?"));
    EXPECT_EQ(LinhasDe(QDir(pasta.path()).filePath(s("REM_3_") + Dia() + s(".rem"))).value(0).mid(110, 7), s("0000003"));
    // a slip taken out of the remittance
    rem->GridBoletos->setCurrentIndex(rem->GridBoletos->model()->index(2, 0));
    b.msg.respostas = {true};
    rem->RemoverClick();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_BLT_REM")).toInt(), 2);
    jr.reset();

    // the bank pays two of them, the second with 2,50 of interest (Bradesco's detail: the value paid at
    // 254, the interest at 267, the fee apart at 176): the return file read from the slip control
    QStringList ret{Registro(400, {{1, s("02RETORNO")}, {27, s("00000000000000004321")}, {77, s("237")}, {95, s("150624")},
                                   {109, s("00001")}})};
    for (int i = 0; i < 2; ++i)
        ret << Registro(400, {{1, s("102")}, {71, nossos[i]}, {109, s("06")}, {153, s("0000000010000")}, {176, s("0000000000150")},
                              {254, i == 0 ? s("0000000010000") : s("0000000010250")}, {267, i == 0 ? s("0000000000000") : s("0000000000250")},
                              {296, s("150624")}});
    ret << Registro(400, {{1, s("9")}});
    QFile f(QDir(pasta.path()).filePath(s("CB150601.RET")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((ret.join(s("\r\n")) + s("\r\n")).toLatin1());
    f.close();
    std::unique_ptr<QDialog> jc;
    auto* ctr = MostraJanela<TFrmNovoCtrBlt>(jc, s("TFrmNovoCtrBlt"), *b.dm);
    ASSERT_NE(ctr, nullptr);
    ctr->sArquivoRetorno = f.fileName();
    b.msg.ditas.clear();
    QTest::mouseClick(ctr->cxButton1, Qt::LeftButton);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.contains(s("Quantidade de boletos baixados:2"))) << b.msg.ditas.last().texto.toStdString();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PARC = ? AND CM_BAX_PGT = 'S'"), {sParc}).toInt(), 2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'TARIFA BANCARIA'")).toInt(), 2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'JUROS' AND CM_VAL_LAN = 2.5")).toInt(), 1);
    EXPECT_EQ(ctr->EdtTotTarifa->text(), s("3,00"));
    // the grid after the settlement: each slip's due date is the one it was issued with, the credit's
    // day (15/06/2024, the file's) in its own column; the posting's date, stored, stays the credit's
    const QString vence = b.dm->DataServidor().addDays(10).toString(s("dd/MM/yyyy"));
    QAbstractItemModel* m = ctr->DBGrid->model();
    int colVenc = -1, colCred = -1, colNosso = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString t = m->headerData(c, Qt::Horizontal).toString();
        if (t == s("Vencimento"))
            colVenc = c;
        else if (t == s("Crédito"))
            colCred = c;
        else if (t == s("Nosso Número"))
            colNosso = c;
    }
    ASSERT_GE(colVenc, 0);
    ASSERT_GE(colCred, 0);
    ASSERT_GE(colNosso, 0);
    ASSERT_EQ(m->rowCount(), 3);
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString nn = m->index(r, colNosso).data().toString();
        SCOPED_TRACE(nn.toStdString());
        const bool pago = nn == nossos[0] || nn == nossos[1];
        // the due dates: the first ten days on, the others a month apart
        const QDate devido = b.Valor(s("SELECT CM_DAT_VEN FROM TAB_BLT_EMI WHERE CM_NOS_NUM = ?"), {nn}).toDate();
        EXPECT_EQ(devido.addMonths(-nossos.indexOf(nn)).toString(s("dd/MM/yyyy")), vence);
        EXPECT_EQ(m->index(r, colVenc).data().toString(), devido.toString(s("dd/MM/yyyy")));
        EXPECT_EQ(m->index(r, colCred).data().toString(), pago ? s("15/06/2024") : QString());
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_BOM_PAR FROM TAB_PGT_VND WHERE CM_NOS_NUM = ?"), {nossos[0]}).toDate(), QDate(2024, 6, 15));
}

TEST_F(TRemessasTest, ConfiguracaoSemRegistroRecusaRemessa)
{
    Emite(false);
    TOptionImpBoleto o(*b.dm);
    o.sCodParc = sParc;
    o.Carrega();
    EXPECT_EQ(o.IncluiNaRemessa(), -1);
    EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("Para utilizar essa função, na configuração de boleto utilizada")));
    b.msg.ditas.clear();
    EXPECT_TRUE(o.GeraRemessa([&](const QString&) { return pasta.path() + s("/x.rem"); }).isEmpty());
    EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("Para utilizar essa função")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_REM")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_REMESSA FROM TAB_CFG_BLT")).toInt(), 1);
    for (auto& l : o.linhas)
        l.bSelecionado = false;
    b.msg.ditas.clear();
    EXPECT_EQ(o.IncluiNaRemessa(), -1);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum BOLETO selecionado. É necessário selecionar ao menos um BOLETO.")});
}

// A new good-for date moves the issued slip's due date, except under a registered agreement,
// whose bank keeps the date it registered: refused, nothing changed.
TEST_F(TRemessasTest, VencimentoDeBoletoRegistradoNaoMuda)
{
    for (const bool bRegistrada : {true, false}) {
        SCOPED_TRACE(bRegistrada);
        b.Sql(s("DELETE FROM TAB_CFG_BLT"));
        Emite(bRegistrada);
        const int cod = b.Valor(s("SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE CM_NOS_NUM = ?"), {nossos[0]}).toInt();
        const QDate antes = b.Valor(s("SELECT CM_DAT_VEN FROM TAB_BLT_EMI WHERE CM_NOS_NUM = ?"), {nossos[0]}).toDate();
        TAltDadosPgt a(*b.dm, cod);
        a.bBomPara = true;
        TDadosPgt d;
        ASSERT_TRUE(a.Carrega(d));
        d.bomPara = d.bomPara.addDays(5);
        EXPECT_EQ(a.Salva(d), !bRegistrada);
        EXPECT_EQ(b.Valor(s("SELECT CM_DAT_VEN FROM TAB_BLT_EMI WHERE CM_NOS_NUM = ?"), {nossos[0]}).toDate(),
                  bRegistrada ? antes : d.bomPara);
        if (bRegistrada)
            EXPECT_TRUE(b.msg.Textos().value(0).contains(s("não é informada ao BANCO"))) << b.msg.Textos().join('\n').toStdString();
    }
}

// Two stations press "Gerar Remessa" on the same day's remittance at once: one file, one number.
TEST_F(TRemessasTest, DuasEstacoesUmaRemessa)
{
    Emite();
    TOptionImpBoleto o(*b.dm);
    o.sCodParc = sParc;
    o.Carrega();
    b.msg.respostas = {true, true};
    ASSERT_EQ(o.IncluiNaRemessa(), 3);
    const int rem = b.Valor(s("SELECT CM_COD_REM FROM TAB_CAD_REM")).toInt();
    QTemporaryDir d0, d1;
    std::vector<int> feitos(2, 0);
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        TCtrRemessas c(dm);
        const QString dir = (i == 0 ? d0 : d1).path();
        feitos[size_t(i)] = c.GeraRemessa(rem, [&](const QString& sProposto) { return QDir(dir).filePath(sProposto); }) ? 1 : 0;
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(feitos[0] + feitos[1], 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_REMESSA FROM TAB_CFG_BLT WHERE CM_COD_CFG = ?"), {cfg}).toInt(), 2);
    const int arquivos = int(QDir(d0.path()).entryList(QDir::Files).size() + QDir(d1.path()).entryList(QDir::Files).size());
    EXPECT_EQ(arquivos, 1);
}


// A slip enrolled by another station while "Gerar Remessa" builds the file (between its list and
// its claim) is never left out of it: the file is refused, nothing claimed, no number taken; a
// second try writes them all.
TEST_F(TRemessasTest, InclusaoDuranteAGeracaoNaoFicaForaDoArquivo)
{
    Emite();
    TCtrRemessas c(*b.dm);
    QList<int> recebiveis;
    for (const QString& n : nossos)
        recebiveis << b.Valor(s("SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE CM_NOS_NUM = ?"), {n}).toInt();
    b.msg.respostas = {true, true};
    ASSERT_EQ(c.IncluiNaRemessaDiaria(cfg, recebiveis.mid(0, 2)), 2);
    const int rem = b.Valor(s("SELECT CM_COD_REM FROM TAB_CAD_REM")).toInt();
    QTemporaryDir d;
    b.msg.ditas.clear();
    const bool gerou = c.GeraRemessa(rem, [&](const QString& sProposto) {
        // the other station's enrolment, committed while this one builds the file
        const std::vector<std::string> erros = EstacoesJuntas(1, [&](TDMPrincipal& dm, int) {
            TMensagensRoteiro& m = static_cast<TMensagensRoteiro&>(dm.Mensagens());
            m.respostas = {true};
            EXPECT_EQ(TCtrRemessas(dm).IncluiNaRemessaDiaria(cfg, recebiveis.mid(2)), 1);
        });
        EXPECT_EQ(erros, std::vector<std::string>{""});
        return QDir(d.path()).filePath(sProposto);
    });
    EXPECT_FALSE(gerou);
    EXPECT_TRUE(b.msg.Textos().join('\n').contains(s("Outra estação incluiu boletos nessa remessa enquanto ela era gerada.")))
        << b.msg.Textos().join('\n').toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_REM WHERE CM_COD_REM = ?"), {rem}).toString(), s("PREPARADA"));
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_REMESSA FROM TAB_CFG_BLT WHERE CM_COD_CFG = ?"), {cfg}).toInt(), 1);
    EXPECT_TRUE(QDir(d.path()).entryList(QDir::Files).isEmpty());

    // generated again: all three in the file, and the generated remittance takes no more
    ASSERT_TRUE(c.GeraRemessa(rem, [&](const QString& sProposto) { return QDir(d.path()).filePath(sProposto); }))
        << b.msg.Textos().join('\n').toStdString();
    const QStringList l = LinhasDe(QDir(d.path()).filePath(QDir(d.path()).entryList(QDir::Files).value(0)));
    int detalhes = 0; // Bradesco writes CNAB 400: a detail "1" per slip
    for (const QString& r : l)
        detalhes += r.startsWith(QLatin1Char('1')) ? 1 : 0;
    EXPECT_EQ(detalhes, 3);
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_REMESSA FROM TAB_CFG_BLT WHERE CM_COD_CFG = ?"), {cfg}).toInt(), 2);
}

// The older window's reprint of one issued slip: its PDF carries the slip's typed line; a slip
// whose issued row is gone is told and nothing is shown.
TEST_F(TRemessasTest, ReimpressaoPelaJanelaAntiga)
{
    Emite();
    TDUDuRozide bol;
    Boletos::CarregaEmitidos(*b.dm, bol, {nossos[1]});
    const QString linha = bol.Banco.MontarLinhaDigitavel(bol.Banco.MontarCodigoBarras(bol.ListadeBoletos[0]), bol.ListadeBoletos[0]);
    auto j = Janelas::CriaModal(s("TFrmEmiteBoleto"), *b.dm, nullptr, {{"iCodCli", kCli}, {"dValor", 0.0}});
    auto* w = qobject_cast<TFrmEmiteBoleto*>(j.get());
    ASSERT_NE(w, nullptr);
    w->sCaminhoPDF = QDir(pasta.path()).filePath(s("REIMPRESSAO.pdf"));
    ASSERT_TRUE(w->GeraBlt(nossos[1]));
    b.msg.respostas = {false, true}; // not the preview; the PDF
    EXPECT_EQ(w->exec(), int(QDialog::Accepted));
    const QStringList paginas = Pdf::Paginas(w->sCaminhoPDF);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(linha)) << paginas[0].toStdString();

    b.msg.ditas.clear();
    auto j2 = Janelas::CriaModal(s("TFrmEmiteBoleto"), *b.dm, nullptr, {{"iCodCli", kCli}});
    auto* w2 = qobject_cast<TFrmEmiteBoleto*>(j2.get());
    ASSERT_NE(w2, nullptr);
    EXPECT_FALSE(w2->GeraBlt(s("99999999999")));
    EXPECT_EQ(w2->exec(), int(QDialog::Rejected));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Boleto não foi encontrado, favor apagar o pagamento em boleto e gerar novamente.")});
}

} // namespace teste_remessas
