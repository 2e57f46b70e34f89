// The window "CONFIGURAÇÕES DA NFE - DANFE" driven offscreen on a real database: the first
// opening's defaults, each save check with its notice in the system's order, the secrets stored
// only encrypted (an older clear value encrypted at the next save) and never told, a stored
// ISSQN regime outside the list, the issuing state following the company's, the current numbers,
// the certificate list's choice and the other set-up windows opened by class name.
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/comum/FrmConfigDanfe.h"
#include "fiscal/comum/FrmSelCertificado.h"
#include "fiscal/nfe/emissao/FrmVerificaCertificado.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "maintenance/PreparaPasta.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/PkiFiscal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSslCertificate>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

class FrmConfigDanfeJanela : public ::testing::Test {
public: // the cases of a table reach the fixture
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    TFrmConfigDanfe* w = nullptr;

    void SetUp() override { b.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = 'SP', CM_REG_TRI = 1")); }
    void abre()
    {
        w = MostraJanela<TFrmConfigDanfe>(janela, s("TFrmConfigDanfe"), *b.dm);
        ASSERT_NE(w, nullptr);
        b.msg.ditas.clear();
    }
    // A certificate picked in the store, valid for years.
    void escolheCertificado(const QDate& venc = QDate(2099, 12, 31))
    {
        w->SelecionaCertificadoLoja = [venc] {
            return TFrmConfigDanfe::TCertificadoLoja{s("0A1B2C"), s("OFICINA MODELO LTDA:11222333000181"), venc};
        };
        w->ImgCertificado->click();
    }
    // A row as a shop has it: certificate, kind, environment, state, the series of each NF-e.
    void linhaCompleta(const char* uf = "SP")
    {
        b.Sql(s("INSERT INTO TAB_NFE_CFG (CM_COD_CFG, CM_NUM_SERIE, CM_CERT_SEL, CM_DAT_VEN, CM_TIP_CERT, CM_TIP_AMB, "
                "CM_UF_EMI, CM_VER_NFE, CM_MULTI_NUM_ITEM, CM_IMP_NFCE, CM_TIP_AMB_NFCE, CM_SERIE_NFE, CM_SERIE_ENT, "
                "CM_SERIE_DEV) VALUES (1, '0A1B2C', 'CERT - Vencimento: 31/12/2099', '2099-12-31', 'A1', '2', ?, '3.10', 1, "
                "'TINTA', '2', '1', '2', '3')"),
              {s(uf)});
    }
    QStringList ditas() const { return b.msg.Textos(); }
    QString ultimo() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    int linhas() { return b.Valor(s("SELECT COUNT(*) FROM TAB_NFE_CFG")).toInt(); }
};

TEST_F(FrmConfigDanfeJanela, PrimeiraAberturaComOsPadroesESemCertificadoNaoSalva)
{
    abre();
    EXPECT_EQ(w->windowTitle(), s("CONFIGURAÇÕES DA NFE - DANFE"));
    EXPECT_EQ(w->PageControl->currentIndex(), 0);
    EXPECT_EQ(w->CmbAmbiente->currentData().toString(), s("2"));
    EXPECT_EQ(w->CmbAmbienteNFCe->currentData().toString(), s("2"));
    EXPECT_EQ(w->EdtUF->text(), s("SP"));
    EXPECT_EQ(w->EdtModelo->text(), s("55"));
    EXPECT_EQ(w->EdtSerieNFCe->text(), s("1"));
    EXPECT_TRUE(w->RbTinta->isChecked());
    EXPECT_EQ(w->EdtFatorItem->text(), s("1"));
    EXPECT_TRUE(w->ChkZip->isChecked());
    EXPECT_TRUE(w->ChkPergEmail->isChecked());
    EXPECT_FALSE(w->ChkSVC->isChecked());
    EXPECT_FALSE(w->ChkZeroNCM->isChecked());
    EXPECT_EQ(w->CmbRegTri->currentText(), s("Simples Nacional"));
    EXPECT_EQ(w->Config.Texto(s("CM_VER_NFE")), s("2.0"));
    EXPECT_EQ(w->Config.Texto(s("CM_VER_NFCE")), s("3.10"));
    EXPECT_EQ(w->EdtNumAtualNFCe->text(), s("000000000"));
    EXPECT_EQ(w->GrupoVenda.EdtNumAtual->text(), s("CLIQUE PARA CARREGAR O N°"));
    // The ICMS rates from the company's state: codes up to 13 in the first grid.
    ASSERT_EQ(w->GridICMS1->rowCount(), 13);
    EXPECT_EQ(w->GridICMS2->rowCount(), 14);
    EXPECT_EQ(w->GridICMS1->item(0, 1)->text(), s("AC"));
    EXPECT_EQ(linhas(), 0); // the new row waits for the save
    EXPECT_TRUE(w->BtnSalvar->isEnabled());

    w->BtnSalvar->click();
    EXPECT_EQ(ditas(), QStringList{s("Necessário selecionar um certificado digital.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(linhas(), 0);

    // A holder's name of 59 characters is kept whole, its CNPJ last.
    w->SelecionaCertificadoLoja = [] {
        return TFrmConfigDanfe::TCertificadoLoja{s("0A1B2C"), s("TRANSPORTES E OFICINA MECANICA DE TESTE LTDA:11222333000181"),
                                                 QDate(2099, 12, 31)};
    };
    w->ImgCertificado->click();
    EXPECT_EQ(w->EdtCertSel->text(), s("TRANSPORTES E OFICINA MECANICA DE TESTE LTDA:11222333000181 - Vencimento: 31/12/2099"));
    escolheCertificado();
    EXPECT_EQ(w->EdtCertSel->text(), s("OFICINA MODELO LTDA:11222333000181 - Vencimento: 31/12/2099"));
    b.msg.respostas = {true}; // saved without the certificate's kind
    w->BtnSalvar->click();
    EXPECT_FALSE(w->isVisible());
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_NFE_CFG"));
    EXPECT_EQ(l.value(s("CM_COD_CFG")).toInt(), 1);
    EXPECT_EQ(l.value(s("CM_NUM_SERIE")).toString(), s("0A1B2C"));
    EXPECT_EQ(l.value(s("CM_VER_NFE")).toString(), s("2.0"));
    EXPECT_EQ(l.value(s("CM_IMP_NFCE")).toString(), s("TINTA"));
    EXPECT_EQ(l.value(s("CM_ENV_ZIP")).toString(), s("S"));
    EXPECT_EQ(l.value(s("CM_EMI_SCAN")).toString(), s("N"));
    EXPECT_EQ(l.value(s("CM_UF_EMI")).toString(), s("SP"));
    EXPECT_EQ(l.value(s("CM_THU_PRT")).toString(), s(""));
}

TEST_F(FrmConfigDanfeJanela, CadaConferenciaComSeuAvisoNaOrdem)
{
    struct Caso {
        const char* nome;
        const char* uf; // the company's and the row's state
        std::function<void(FrmConfigDanfeJanela&)> prepara;
        QList<bool> respostas;
        QString ultimo; // the last thing told or asked
        bool salva;
    };
    const QString vencido = s("Certificado selecionado encontra-se vencido. Continuar mesmo assim?");
    // Asked as a question, since its answer decides: the bare order it was read as a notice.
    const QString semTipo =
        s("O tipo do certificado (A1 ou A3) não foi selecionado. Deseja salvar as configurações mesmo assim?");
    const QList<Caso> casos = {
        {"ambiente", "SP", [](FrmConfigDanfeJanela& t) { t.w->Config.Define(s("CM_TIP_AMB"), s(" ")); }, {},
         s("Necessário selecionar tipo de ambiente."), false},
        {"bahia sem contador", "BA", [](FrmConfigDanfeJanela&) {}, {},
         s("O CNPJ da contabilidade deve ser informado para emitentes do estado da BAHIA."), false},
        {"cpf errado", "SP", [](FrmConfigDanfeJanela& t) { DigitaEm(t.w->EdtCnpjContab, s("11144477736")); }, {},
         s("O CPF da contabilidade informado está incorreto."), false},
        {"cnpj errado", "SP", [](FrmConfigDanfeJanela& t) { DigitaEm(t.w->EdtCnpjContab, s("11222333000182")); }, {},
         s("O CNPJ da contabilidade informado está incorreto."), false},
        {"cpf certo", "SP", [](FrmConfigDanfeJanela& t) { DigitaEm(t.w->EdtCnpjContab, s("11144477735")); }, {}, {}, true},
        {"cnpj certo na bahia", "BA", [](FrmConfigDanfeJanela& t) { DigitaEm(t.w->EdtCnpjContab, s("11222333000181")); }, {},
         {}, true},
        {"vencido recusado", "SP", [](FrmConfigDanfeJanela& t) { t.escolheCertificado(QDate(2001, 1, 1)); }, {false}, vencido,
         false},
        {"vencido aceito", "SP", [](FrmConfigDanfeJanela& t) { t.escolheCertificado(QDate(2001, 1, 1)); }, {true}, vencido, true},
        {"sem tipo recusado", "SP", [](FrmConfigDanfeJanela& t) { t.w->Config.Define(s("CM_TIP_CERT"), QString()); }, {false},
         semTipo, false},
        {"sem tipo aceito", "SP", [](FrmConfigDanfeJanela& t) { t.w->Config.Define(s("CM_TIP_CERT"), QString()); }, {true},
         semTipo, true},
        {"fator zero", "SP", [](FrmConfigDanfeJanela& t) { DigitaEm(t.w->EdtFatorItem, s("0")); }, {},
         s("O Fator do número do item pedido dever ser maior que zero."), false},
        {"escpos sem caminho", "SP", [](FrmConfigDanfeJanela& t) { t.w->RbBob80->click(); }, {},
         s("Quando o modelo de impressão for ESC POS, é necessário informar o caminho da impressora."), false},
        {"escpos com caminho", "SP",
         [](FrmConfigDanfeJanela& t) {
             t.w->RbBob80->click();
             DigitaEm(t.w->EdtCaminhoBobina, s("/dev/usb/lp0"));
         },
         {}, {}, true},
        {"bematech sem configuração", "SP", [](FrmConfigDanfeJanela& t) { t.w->RbBematech->click(); }, {},
         s("Quando o modelo de impressão for bematech, é necessário selecionar uma configuração bematech para esse "
           "computador."),
         false},
        {"produção", "SP",
         [](FrmConfigDanfeJanela& t) {
             t.w->CmbAmbiente->setCurrentIndex(0);
             emit t.w->CmbAmbiente->activated(0);
         },
         {},
         s("Programa configurado para ambiente de PRODUÇÃO. Antes de emitir uma NF-e, entre em contato com um contador e "
           "esclareça se você já pode utilizar a NF-e em ambiente de PRODUÇÃO.\nA ZAVOR INFORMATICA não se "
           "responsabiliza por erros no preenchimento da NF-e."),
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.Sql(s("DELETE FROM TAB_NFE_CFG"));
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = ?"), {s(c.uf)});
        linhaCompleta(c.uf);
        abre();
        c.prepara(*this);
        if (!w->BtnSalvar->isEnabled())
            w->ChkZeroNCM->click(); // something to save
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        w->BtnSalvar->click();
        EXPECT_EQ(ultimo(), c.ultimo);
        EXPECT_EQ(w->isVisible(), !c.salva);
        EXPECT_EQ(w->Config.EditandoCfg(), !c.salva);
        janela.reset();
    }
}

// A save with a series left empty is told which, so that a new shop does not learn it at its
// first send; the settings are saved all the same (an NF-e of that kind may take the series of
// the last one prepared).
TEST_F(FrmConfigDanfeJanela, SerieVaziaEhDitaAoSalvar)
{
    struct Caso {
        const char *entrada, *venda, *devolucao;
        const char* grupos; // named in the notice; empty: no notice
    };
    const Caso casos[] = {
        {"", "", "", "NF-E DE ENTRADA, NF-E DE VENDA/OS, NF-E DE DEVOLUÇÃO AO FORNECEDOR"},
        {"1", " ", "1", "NF-E DE VENDA/OS"},
        {"1", "1", "", "NF-E DE DEVOLUÇÃO AO FORNECEDOR"},
        {"2", "1", "3", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.entrada) + "/" + c.venda + "/" + c.devolucao);
        b.Sql(s("DELETE FROM TAB_NFE_CFG"));
        linhaCompleta();
        abre();
        for (const auto& [e, texto] : {std::pair{w->GrupoEntrada.EdtSerie, c.entrada}, std::pair{w->GrupoVenda.EdtSerie, c.venda},
                                       std::pair{w->GrupoDevolucao.EdtSerie, c.devolucao}}) {
            DigitaEm(e, s(texto));
            if (!*texto)
                QTest::keyClick(e, Qt::Key_Backspace); // the selected text typed away
        }
        if (!w->BtnSalvar->isEnabled())
            w->ChkZeroNCM->click(); // something to save
        b.msg.ditas.clear();
        w->BtnSalvar->click();
        if (*c.grupos)
            EXPECT_EQ(ditas(), QStringList{s("A série da NF-e não foi preenchida em: %1 (aba \"Padrões\", campo \"Série\").\nAs "
                                             "configurações foram salvas. Sem a série, a NF-e desse tipo toma a série da última "
                                             "NF-e preparada do mesmo tipo; sem nenhuma anterior, ela não poderá ser transmitida.")
                                               .arg(s(c.grupos))});
        else
            EXPECT_TRUE(ditas().isEmpty());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(b.Valor(s("SELECT CM_SERIE_NFE FROM TAB_NFE_CFG")).toString().trimmed(), s(c.venda).trimmed());
        janela.reset();
    }
}

TEST_F(FrmConfigDanfeJanela, SegredosSoCifradosENuncaDitos)
{
    linhaCompleta();
    // An older version kept both in clear.
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_SENHA_CERT = 'antiga', CM_CSC = 'CSC-ANTIGO'"));
    abre();
    EXPECT_EQ(w->EdtSenhaCert->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->EdtCSC->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->EdtSenhaCert->text(), s("antiga"));
    DigitaEm(w->EdtIdCSC, s("000001"));
    w->BtnSalvar->click();
    QVariantMap l = b.Linha(s("SELECT CM_SENHA_CERT, CM_CSC, CM_ID_CSC FROM TAB_NFE_CFG"));
    EXPECT_TRUE(l.value(s("CM_SENHA_CERT")).toString().startsWith(s("enc:")));
    EXPECT_TRUE(l.value(s("CM_CSC")).toString().startsWith(s("enc:")));
    EXPECT_EQ(Instalacao::Decifra(l.value(s("CM_SENHA_CERT")).toString()), s("antiga"));
    EXPECT_EQ(l.value(s("CM_ID_CSC")).toString(), s("000001"));

    const QString csc = s("0123456789ABCDEF0123456789ABCDEF0123"); // 36, the longest typed
    abre();
    DigitaEm(w->EdtSenhaCert, s("Senha-Nova-Çom-Acento"));
    DigitaEm(w->EdtCSC, csc + s("XYZ"));
    EXPECT_EQ(w->EdtCSC->text(), csc);
    w->BtnSalvar->click();
    l = b.Linha(s("SELECT CM_SENHA_CERT, CM_CSC FROM TAB_NFE_CFG"));
    EXPECT_EQ(Instalacao::Decifra(l.value(s("CM_SENHA_CERT")).toString()), s("Senha-Nova-Çom-Acento"));
    EXPECT_EQ(Instalacao::Decifra(l.value(s("CM_CSC")).toString()), csc);
    EXPECT_FALSE(l.value(s("CM_CSC")).toString().contains(csc));
    for (const QString& t : ditas())
        EXPECT_FALSE(t.contains(s("Senha-Nova")) || t.contains(csc) || t.contains(s("antiga")));
}

TEST_F(FrmConfigDanfeJanela, RegimeForaDaListaEFlagsSemValorGravamNenhumENao)
{
    linhaCompleta();
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_REG_TRI_ISSQN = -3, CM_NAO_INFO_AUTO = NULL, CM_ZERO_NCM = NULL"));
    abre();
    EXPECT_EQ(w->CmbRegEspISSQN->currentText(), s("Nenhum"));
    EXPECT_FALSE(w->ChkNaoInfoAuto->isChecked());
    DigitaEm(w->GrupoVenda.EdtNatOpe, s("VENDA DE MERCADORIA"));
    w->BtnSalvar->click();
    const QVariantMap l = b.Linha(s("SELECT CM_REG_TRI_ISSQN, CM_NAO_INFO_AUTO, CM_ZERO_NCM, CM_NAT_OPE_NFE FROM TAB_NFE_CFG"));
    EXPECT_EQ(l.value(s("CM_REG_TRI_ISSQN")).toInt(), 0);
    EXPECT_EQ(l.value(s("CM_NAO_INFO_AUTO")).toString(), s("N"));
    EXPECT_EQ(l.value(s("CM_ZERO_NCM")).toString(), s("N"));
    EXPECT_EQ(l.value(s("CM_NAT_OPE_NFE")).toString(), s("VENDA DE MERCADORIA"));
}

// The seconds a send waits for the authority's reply: empty on a row that never had them (the
// emission waits 30), typed and saved as they read, and emptied back to the 30.
TEST_F(FrmConfigDanfeJanela, TempoDeEsperaDaRespostaGravadoComoDigitado)
{
    linhaCompleta();
    abre();
    EXPECT_EQ(w->EdtTempoResposta->text(), QString());
    EXPECT_EQ(CarregaConfigNFe(b.dm->DBAUTO()).iTempoResposta, 30);
    DigitaEm(w->EdtTempoResposta, s("45"));
    w->BtnSalvar->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_TEM_RES FROM TAB_NFE_CFG")).toInt(), 45);
    EXPECT_EQ(CarregaConfigNFe(b.dm->DBAUTO()).iTempoResposta, 45);
    janela.reset();
    abre();
    EXPECT_EQ(w->EdtTempoResposta->text(), s("45"));
    w->EdtTempoResposta->setFocus();
    w->EdtTempoResposta->selectAll();
    QTest::keyClick(w->EdtTempoResposta, Qt::Key_Delete);
    w->BtnSalvar->click();
    EXPECT_TRUE(b.Valor(s("SELECT CM_TEM_RES FROM TAB_NFE_CFG")).isNull());
    EXPECT_EQ(CarregaConfigNFe(b.dm->DBAUTO()).iTempoResposta, 30);
}

TEST_F(FrmConfigDanfeJanela, EstadoDaEmpresaRegravadoAoAbrir)
{
    linhaCompleta("SP");
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = 'MG'"));
    abre();
    EXPECT_EQ(w->EdtUF->text(), s("MG"));
    EXPECT_EQ(b.Valor(s("SELECT CM_UF_EMI FROM TAB_NFE_CFG")).toString(), s("MG"));
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
}

TEST_F(FrmConfigDanfeJanela, NumerosAtuaisSoAoClicar)
{
    linhaCompleta();
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_SERIE_NFE = NULL, CM_SERIE_ENT = NULL, CM_SERIE_DEV = NULL"));
    for (int n = 1; n <= 7; ++n)
        b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_NF) VALUES (?, '55', '1', 2, ?)"),
              {b.dm->Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE")), n});
    b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_NF) VALUES (?, '65', '1', 2, 4)"),
          {b.dm->Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE"))});
    abre();
    EXPECT_EQ(w->EdtNumAtualNFCe->text(), s("000000004"));
    QLineEdit* num = w->GrupoVenda.EdtNumAtual;
    EXPECT_EQ(num->text(), s("CLIQUE PARA CARREGAR O N°"));
    QTest::mouseClick(num, Qt::LeftButton);
    EXPECT_EQ(num->text(), s("Necessário informar a SÉRIE."));
    DigitaEm(w->GrupoVenda.EdtSerie, s("001"));
    EXPECT_EQ(num->text(), s("CLIQUE PARA CARREGAR O N°"));
    QTest::mouseClick(num, Qt::LeftButton);
    EXPECT_EQ(num->text(), s("000000007"));
    DigitaEm(w->GrupoEntrada.EdtSerie, s("2"));
    QTest::mouseClick(w->GrupoEntrada.EdtNumAtual, Qt::LeftButton);
    EXPECT_EQ(w->GrupoEntrada.EdtNumAtual->text(), s("000000000"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_NUM_NFE")).toInt(), 0); // showing took no number
    // Renumbering opens the emission's voiding in its program-only mode, the voided list its list;
    // each closed as it shows.
    QStringList abertas;
    QTimer fecha;
    fecha.setInterval(10);
    QObject::connect(&fecha, &QTimer::timeout, [&abertas] {
        for (QWidget* j : QApplication::topLevelWidgets())
            if (j->isVisible() && QStringList({s("TFrmInutiNFE"), s("TFrmVerInutilizacoes")}).contains(QString::fromLatin1(j->metaObject()->className()))) {
                abertas << j->windowTitle();
                qobject_cast<QDialog*>(j)->reject();
            }
    });
    fecha.start();
    w->GrupoVenda.ImgRenum->click();
    w->BtnVisualizarInut->click();
    EXPECT_EQ(abertas, (QStringList{s("INUTILIZAR NÚMEROS DE NF-E NO SISTEMA"), s("VISUALIZAR INUTILIZAÇÕES")}));
    EXPECT_EQ(ditas(), (QStringList{s("Essa é uma janela para atualizar o número da NF-e no sistema ZAVOR. Não será enviada "
                                      "nenhuma informação para a receita.")}));
}

TEST_F(FrmConfigDanfeJanela, ListaDeCertificadosEJanelasPorNome)
{
    linhaCompleta();
    QStringList abertas;
    QString senhaDada;
    const Janelas::TRegistro selCert(s("TFrmSelCertificado"), [&abertas, &senhaDada](TDMPrincipal&, QWidget* pai) -> QDialog* {
        abertas << s("TFrmSelCertificado");
        auto* d = new QDialog(pai);
        // As the certificate list does: the choice and the holder in its properties, then OK.
        QTimer::singleShot(0, d, [d, &senhaDada] {
            senhaDada = d->property("sSenhaCert").toString();
            d->setProperty("sNomeCert", s("OFICINA DO TITULAR LTDA"));
            TLinhaCertificado c;
            c.thumb = s("AB12CD");
            c.Emissao = s("01/02/2024");
            c.Vencimento = s("01/02/2099");
            c.Certificadora = s("AC TESTE");
            c.NumSerie = s("77FF");
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(c));
            d->accept();
        });
        return d;
    });
    const Janelas::TRegistro padrao(s("TFrmPadraoNFE"), [&abertas](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &abertas] {
            abertas << s("TFrmPadraoNFE ") + d->property("sTipo").toString();
            d->reject();
        });
        return d;
    });
    abre();
    DigitaEm(w->EdtSenhaCert, s("digitada-agora"));
    // The store cannot be used: the list is offered, given the password just typed.
    w->SelecionaCertificadoLoja = []() -> TFrmConfigDanfe::TCertificadoLoja { throw std::runtime_error("sem loja"); };
    b.msg.respostas = {true};
    w->ImgCertificado->click();
    EXPECT_EQ(ditas(), QStringList{s("Parece que a seleção de certificado não funcionou. Deseja tentar outro método de seleção?")});
    EXPECT_EQ(senhaDada, s("digitada-agora"));
    // "Selecionado" names the holder; "Certificadora" the authority.
    EXPECT_EQ(w->EdtCertSel->text(), s("OFICINA DO TITULAR LTDA - Vencimento: 01/02/2099"));
    EXPECT_EQ(w->EdtCertificadora->text(), s("AC TESTE"));
    EXPECT_EQ(w->EdtEmissao->text(), s("01/02/2024"));
    // The store's picker cancelled changes nothing and asks nothing.
    b.msg.ditas.clear();
    w->SelecionaCertificadoLoja = [] { return TFrmConfigDanfe::TCertificadoLoja{}; };
    w->ImgCertificado->click();
    EXPECT_TRUE(ditas().isEmpty());
    EXPECT_EQ(w->EdtCertSel->text(), s("OFICINA DO TITULAR LTDA - Vencimento: 01/02/2099"));

    w->GrupoVenda.BtnPreenchimento->click();
    w->GrupoDevolucao.BtnPreenchimento->click();
    EXPECT_EQ(abertas, (QStringList{s("TFrmSelCertificado"), s("TFrmPadraoNFE SAÍDA"), s("TFrmPadraoNFE DEVOLUÇÃO")}));

    // Closing with the choice unsaved asks; Yes posts it.
    b.msg.respostas = {true};
    w->reject();
    EXPECT_FALSE(w->isVisible());
    const QVariantMap l = b.Linha(s("SELECT CM_THU_PRT, CM_NUM_SERIE, CM_DAT_EMI, CM_CER_FIC FROM TAB_NFE_CFG"));
    EXPECT_EQ(l.value(s("CM_THU_PRT")).toString(), s("AB12CD"));
    EXPECT_EQ(l.value(s("CM_NUM_SERIE")).toString(), s("77FF"));
    EXPECT_EQ(l.value(s("CM_DAT_EMI")).toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(l.value(s("CM_CER_FIC")).toString(), s("AC TESTE"));
}

TEST_F(FrmConfigDanfeJanela, BematechDesteComputadorAoFechar)
{
    linhaCompleta();
    b.Sql(s("INSERT INTO TAB_CFG_IMP_MP (CM_COD_CFG_IMP_MP, CM_NOME_CFG) VALUES (?, 'BALCAO MP-4200')"),
          {b.dm->Incrementa(s("TAB_CFG_IMP_MP"), s("CM_COD_CFG_IMP_MP"))});
    abre();
    ASSERT_EQ(w->CmbConfigBematech->count(), 1);
    EXPECT_EQ(w->CmbConfigBematech->currentIndex(), -1);
    w->RbBematech->click();
    w->CmbConfigBematech->setCurrentIndex(0);
    w->BtnSalvar->click();
    EXPECT_TRUE(ditas().isEmpty());
    EXPECT_EQ(b.Valor(s("SELECT CM_IMP_NFCE FROM TAB_NFE_CFG")).toString(), s("BEMATECH"));
    abre();
    EXPECT_EQ(w->CmbConfigBematech->currentText(), s("BALCAO MP-4200"));
    EXPECT_TRUE(w->RbBematech->isChecked());
    // Closing without edits asks nothing.
    w->reject();
    EXPECT_TRUE(ditas().isEmpty());
}

// A row with no printing kind (an older version left it so) or one the window does not know is
// saved with none: no kind is not counted as Bematech, whose configuration would then be asked
// for at every save and at every opening that rewrites the state.
TEST_F(FrmConfigDanfeJanela, SemModeloDeImpressaoFicaSemModeloENaoViraBematech)
{
    for (const QVariant& modelo : {QVariant(QMetaType(QMetaType::QString)), QVariant(s("XPTO"))}) {
        SCOPED_TRACE(modelo.toString().toStdString());
        b.Sql(s("DELETE FROM TAB_NFE_CFG"));
        linhaCompleta();
        b.Sql(s("UPDATE TAB_NFE_CFG SET CM_IMP_NFCE = ?"), {modelo});
        abre();
        for (QRadioButton* rb : {w->RbTinta, w->RbBobTinta, w->RbBematech, w->RbDaruma, w->RbBob80})
            EXPECT_FALSE(rb->isChecked()) << rb->objectName().toStdString();
        w->ChkZeroNCM->click();
        w->BtnSalvar->click();
        EXPECT_TRUE(ditas().isEmpty());
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(b.Valor(s("SELECT CM_IMP_NFCE FROM TAB_NFE_CFG")).toString().isEmpty());
        janela.reset();
    }
}

TEST_F(FrmConfigDanfeJanela, FecharComConferenciaRecusadaFicaAberta)
{
    abre();
    b.msg.respostas = {true};
    w->reject();
    EXPECT_EQ(ditas(), (QStringList{s("Deseja salvar as alterações nas configurações da NF-e?"),
                                    s("Necessário selecionar um certificado digital.")}));
    EXPECT_TRUE(w->isVisible());
    b.msg.respostas = {false};
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(linhas(), 0);
}

} // namespace

namespace {

TEST_F(FrmConfigDanfeJanela, VerificarConfiguracoesSalvaAntesDeAbrirOTeste)
{
    linhaCompleta();
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_NUM_SERIE = NULL"));
    int aberturas = 0;
    abre();
    {
        const Janelas::TRegistro verifica(s("TFrmVerificaCertificado"), [&aberturas](TDMPrincipal&, QWidget* pai) -> QDialog* {
            ++aberturas;
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
        w->ChkZeroNCM->click();
        w->BtnVerificar->click();
        EXPECT_EQ(ditas(), QStringList{s("Necessário selecionar um certificado digital.")});
        EXPECT_EQ(aberturas, 0);
        escolheCertificado();
        w->BtnVerificar->click();
        EXPECT_EQ(aberturas, 1);
        EXPECT_EQ(b.Valor(s("SELECT CM_ZERO_NCM FROM TAB_NFE_CFG")).toString(), s("S"));
        EXPECT_FALSE(w->BtnSalvar->isEnabled());
    }
    // Without the check window in the program the user is told why nothing was tested.
    const Janelas::TEscopo semJanelas;
    b.msg.ditas.clear();
    w->BtnVerificar->click();
    EXPECT_EQ(ditas(), QStringList{s("Existem problemas com as configurações que impediram o teste.")});
}

// A new shop from an empty installation, through the windows alone: the password typed, the
// certificate list opened at once (no question about a store picker this platform lacks), the
// list empty and naming its folder, the PFX picked from a download folder and copied into the
// installation's "Certificados", the choice named by its holder, saved with the password only
// A PFX added in the list with a password of its own (the one in the settings does not open it):
// the password typed there is the settings' password once the certificate is chosen, and saved.
TEST_F(FrmConfigDanfeJanela, SenhaDoArquivoEscolhidoNaListaChegaAsConfiguracoes)
{
    const TPkiFiscal& pki = PkiFiscal();
    const QString senha = QString::fromLatin1(pki.senha);
    QTemporaryDir baixados;
    const QString pfx = baixados.filePath(s("certificado.pfx"));
    {
        QFile f(pfx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(pki.clienteEmpresaPfx) == pki.clienteEmpresaPfx.size());
    }
    abre();
    DigitaEm(w->EdtSenhaCert, s("senha errada"));
    QuandoAbrir<TFrmSelCertificado>([&](TFrmSelCertificado* j) {
        QCoreApplication::processEvents();
        j->EscolheArquivoPFX = [pfx] { return pfx; };
        j->PedeSenhaArquivo = [senha](const QString&, QByteArray& v) {
            v = senha.toUtf8();
            return true;
        };
        QTest::mouseClick(j->BtnArquivo, Qt::LeftButton);
        QTest::mouseClick(j->BtnSelecionar, Qt::LeftButton);
        if (j->isVisible())
            j->reject();
    });
    w->ImgCertificado->click();
    EXPECT_FALSE(w->EdtCertSel->text().isEmpty()) << ditas().join(s(" | ")).toStdString();
    EXPECT_EQ(w->Config.Senha(), senha);
    EXPECT_EQ(w->EdtSenhaCert->text(), senha);
}

// encrypted, and the set-up check passing every step. The password is never told or shown.
TEST_F(FrmConfigDanfeJanela, OficinaNovaEscolheSeuCertificadoA1PelasJanelas)
{
    const TPkiFiscal& pki = PkiFiscal();
    const QString senha = QString::fromLatin1(pki.senha);
    QTemporaryDir baixados;
    const QString pfx = baixados.filePath(s("certificado da oficina.pfx"));
    {
        QFile f(pfx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(pki.clienteEmpresaPfx) == pki.clienteEmpresaPfx.size());
    }
    const QSslCertificate cert = QSslCertificate::fromPath(pki.pasta + s("/cliente-empresa.pem")).value(0);
    ASSERT_FALSE(cert.isNull());
    // The holder whole, its CNPJ last; the list's column shows its first 40 characters.
    const QString titular = cert.subjectInfo(QSslCertificate::CommonName).value(0);
    ASSERT_GT(titular.size(), 40);
    ASSERT_TRUE(titular.endsWith(s(":11222333000181")));
    const QString vencimento = cert.expiryDate().toLocalTime().date().toString(s("dd/MM/yyyy"));
    const QString pasta = Instalacao::Arquivo(s("Certificados"));
    ASSERT_FALSE(QFileInfo::exists(pasta));
    ASSERT_EQ(linhas(), 0);

    abre();
    DigitaEm(w->EdtSenhaCert, senha);
    QString rotulo, emitidoPara, certificadora;
    int linhasAntes = -1, linhasDepois = -1;
    QuandoAbrir<TFrmSelCertificado>([&](TFrmSelCertificado* j) {
        QCoreApplication::processEvents();
        rotulo = j->LblPasta->text();
        linhasAntes = j->GrdCertificados->rowCount();
        j->EscolheArquivoPFX = [pfx] { return pfx; };
        QTest::mouseClick(j->BtnArquivo, Qt::LeftButton);
        linhasDepois = j->GrdCertificados->rowCount();
        if (linhasDepois > 0) {
            emitidoPara = j->GrdCertificados->item(j->GrdCertificados->currentRow(), 0)->text();
            certificadora = j->GrdCertificados->item(j->GrdCertificados->currentRow(), 4)->text();
        }
        QTest::mouseClick(j->BtnSelecionar, Qt::LeftButton);
        if (j->isVisible())
            j->reject();
    });
    w->ImgCertificado->click();
    EXPECT_EQ(ditas(), QStringList{s("Nenhum certificado encontrado no computador.\rPara um certificado A1, escolha o seu "
                                     "arquivo em \"Adicionar arquivo PFX...\".")});
    EXPECT_EQ(rotulo, s("Pasta dos certificados A1 (PFX): ") + QDir::toNativeSeparators(pasta));
    EXPECT_EQ(linhasAntes, 0);
    ASSERT_EQ(linhasDepois, 1);
    EXPECT_EQ(emitidoPara, titular.left(40));
    QFile copia(QDir(pasta).filePath(s("certificado da oficina.pfx")));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), pki.clienteEmpresaPfx);
    EXPECT_EQ(w->EdtCertSel->text(), titular + s(" - Vencimento: ") + vencimento);
    EXPECT_EQ(w->EdtCertificadora->text(), certificadora);
    EXPECT_EQ(w->EdtVencimento->text(), vencimento);

    w->CmbTipoCert->setCurrentIndex(w->CmbTipoCert->findData(s("A1")));
    emit w->CmbTipoCert->activated(w->CmbTipoCert->currentIndex());
    for (QLineEdit* serie : {w->GrupoEntrada.EdtSerie, w->GrupoVenda.EdtSerie, w->GrupoDevolucao.EdtSerie})
        DigitaEm(serie, s("1"));
    b.msg.ditas.clear();
    w->BtnSalvar->click();
    EXPECT_TRUE(ditas().isEmpty()) << ditas().join(s(" | ")).toStdString();
    EXPECT_FALSE(w->isVisible());
    const QVariantMap l = b.Linha(s("SELECT CM_NUM_SERIE, CM_TIP_CERT, CM_CERT_SEL, CM_SENHA_CERT FROM TAB_NFE_CFG"));
    EXPECT_FALSE(l.value(s("CM_NUM_SERIE")).toString().trimmed().isEmpty());
    EXPECT_EQ(l.value(s("CM_TIP_CERT")).toString().trimmed(), s("A1"));
    EXPECT_EQ(l.value(s("CM_CERT_SEL")).toString(), titular + s(" - Vencimento: ") + vencimento);
    EXPECT_TRUE(l.value(s("CM_SENHA_CERT")).toString().startsWith(s("enc:")));
    EXPECT_FALSE(l.value(s("CM_SENHA_CERT")).toString().contains(senha));
    EXPECT_EQ(Instalacao::Decifra(l.value(s("CM_SENHA_CERT")).toString()), senha);

    // "Verificar Configurações" with what was saved.
    abre();
    TResultadoVerificacao resultado;
    QStringList textos;
    QuandoAbrir<TFrmVerificaCertificado>([&](TFrmVerificaCertificado* v) {
        QCoreApplication::processEvents();
        resultado = v->Resultado;
        for (const QLabel* r : v->findChildren<QLabel*>())
            textos << r->text();
        v->BtnOK->click();
    });
    w->BtnVerificar->click();
    EXPECT_EQ(resultado.selecionado, TMarcaVerificacao::Ok) << resultado.sErro.toStdString();
    EXPECT_EQ(resultado.certificados, TMarcaVerificacao::Ok);
    EXPECT_EQ(resultado.assinatura, TMarcaVerificacao::Ok) << resultado.sErro.toStdString();
    EXPECT_TRUE(resultado.sErro.isEmpty()) << resultado.sErro.toStdString();
    for (const QString& t : textos + ditas())
        EXPECT_FALSE(t.contains(senha)) << t.toStdString();
}

} // namespace

namespace {

// The address of a service of a document in the window's list ("(ausente)" when not listed).
QString enderecoConfigDanfe(QTableWidget* g, const QString& sDocumento, const QString& sServico)
{
    for (int i = 0; i < g->rowCount(); ++i)
        if (g->item(i, 0)->text() == sDocumento && g->item(i, 1)->text() == sServico)
            return g->item(i, 2)->text();
    return s("(ausente)");
}

// The addresses the emission will use, for the company's state and each document's environment:
// the program's own copy while the installation folder has no services file, the file's when it
// has one (read again at each opening), a service it does not give told so.
TEST_F(FrmConfigDanfeJanela, EnderecosDaSefazPorServicoDoEstadoEAmbiente)
{
    linhaCompleta("SP");
    // The installation as the program's start leaves it (its schemas written), less the file.
    ASSERT_TRUE(PreparaPasta::EscreveArquivosEmbutidos().isEmpty());
    QFile::remove(b.inst.Caminho(s("ZvNFeServicos.ini")));
    abre();
    QTableWidget* g = w->GridEnderecos;
    EXPECT_EQ(g->rowCount(), 13);
    EXPECT_EQ(enderecoConfigDanfe(g, s("NF-e"), s("Status do serviço")),
              s("https://homologacao.nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx"));
    EXPECT_EQ(enderecoConfigDanfe(g, s("NF-e"), s("Retorno da autorização")),
              s("https://homologacao.nfe.fazenda.sp.gov.br/ws/nferetautorizacao4.asmx"));
    EXPECT_EQ(enderecoConfigDanfe(g, s("NFC-e"), s("Autorização")),
              s("https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeAutorizacao4.asmx"));
    EXPECT_EQ(enderecoConfigDanfe(g, s("NFC-e"), s("Consulta pela chave (QR Code)")),
              s("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode"));
    EXPECT_TRUE(w->LblEnderecos->text().contains(s("ZvNFeServicos.ini"))) << w->LblEnderecos->text().toStdString();
    EXPECT_TRUE(w->LblEnderecos->text().contains(s("sem reiniciar o programa")));

    // The NF-e's environment chosen in the window: its production addresses, the NFC-e's unchanged.
    w->CmbAmbiente->setCurrentIndex(w->CmbAmbiente->findData(s("1")));
    emit w->CmbAmbiente->activated(w->CmbAmbiente->currentIndex());
    EXPECT_EQ(enderecoConfigDanfe(g, s("NF-e"), s("Status do serviço")), s("https://nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx"));
    EXPECT_EQ(enderecoConfigDanfe(g, s("NFC-e"), s("Status do serviço")),
              s("https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeStatusServico4.asmx"));
    janela.reset();

    // The shop's own file, edited while the program runs: the next opening shows it.
    b.inst.Escreve(s("ZvNFeServicos.ini"), "[NFe_SP_H]\r\nNfeStatusServico_4.00=https://sefaz.exemplo/status\r\nUsar=NFe_AN_H\r\n"
                                           "[NFe_AN_H]\r\nRecepcaoEvento_4.00=https://an.exemplo/evento\r\n");
    abre();
    g = w->GridEnderecos;
    EXPECT_EQ(enderecoConfigDanfe(g, s("NF-e"), s("Status do serviço")), s("https://sefaz.exemplo/status"));
    EXPECT_EQ(enderecoConfigDanfe(g, s("NF-e"), s("Eventos (cancelamento, carta de correção)")), s("https://an.exemplo/evento"));
    EXPECT_EQ(enderecoConfigDanfe(g, s("NF-e"), s("Autorização")), s("(não encontrado)"));
    EXPECT_EQ(enderecoConfigDanfe(g, s("NFC-e"), s("Status do serviço")), s("(não encontrado)"));
    // Shown, never edited here.
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
}

// A new shop whose company has no state yet: no address is looked up, and the tab says where the
// state is filled in.
TEST_F(FrmConfigDanfeJanela, EnderecosDaSefazSemUFDizOndeInformar)
{
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = NULL"));
    abre();
    EXPECT_EQ(w->GridEnderecos->rowCount(), 0);
    EXPECT_TRUE(w->LblEnderecos->text().contains(s("informe a UF no cadastro da Empresa")))
        << w->LblEnderecos->text().toStdString();
}

} // namespace
