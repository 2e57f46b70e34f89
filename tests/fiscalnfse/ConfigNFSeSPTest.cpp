// "CONFIGURAÇÕES DA NFS-E PAULISTANA": the city's settings row, its checks in order (each told as
// information, a refusal storing nothing), and what its window stores of what is typed in it.
#include "fiscal/nfse/ConfigNFSeSP.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/FrmConfigNFSESP.h"
#include "support/Ambiente.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The company in another city: São Paulo's row never takes it.
void empresaEmCampinas(TTesteBanco& b)
{
    b.Sql(s("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_COD_MUN, CM_CID, CM_UF) VALUES (1, '3509502', 'CAMPINAS', 'SP') "
            "MATCHING (CM_COD_AUT)"));
}

// Every column the checks look at, filled.
void completaSP(TTesteBanco& b, TConfigNFSeSP& c)
{
    c.DefineCertificado(s("AB12"), s("01/01/2026"), b.dm->DataServidor().addYears(1).toString(s("dd/MM/yyyy")), s("AC TESTE"));
    for (const auto& [coluna, valor] : QList<QPair<const char*, const char*>>{
             {"CM_TIP_CERT", "A1"}, {"CM_SER_IE", "A"}, {"CM_TIP_RPS", "RPS"}, {"CM_TIP_TRIB", "T"}, {"CM_COD_SV", "7099"}})
        c.Define(s(coluna), s(valor));
    c.Define(s("CM_OPI_SIM_PLES"), 0);
}

} // namespace

TEST(ConfigNFSeSP, ANewRowIsSaoPaulosWhateverTheCompanysCity)
{
    TTesteBanco b;
    empresaEmCampinas(b);
    TConfigNFSeSP c(*b.dm, &b.msg);
    c.Abre();
    EXPECT_TRUE(c.Inserindo());
    EXPECT_EQ(c.Texto(s("CM_UF")), s("SP"));
    EXPECT_EQ(c.Texto(s("CM_COD_MUN")), s("3550308"));
    EXPECT_EQ(c.Texto(s("CM_CID")), s("São Paulo"));
    completaSP(b, c);
    ASSERT_TRUE(c.Posta());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_MUN FROM TAB_CFG_NFSE WHERE CM_COD_CFG_NFSE = 1")).toString().trimmed(), s("3550308"));
    TConfigNFSeSP d(*b.dm, &b.msg);
    d.Abre();
    EXPECT_FALSE(d.Inserindo());
    EXPECT_FALSE(d.Modificado());
    EXPECT_EQ(d.Texto(s("CM_CID")), s("São Paulo"));
}

// The checks, in order: each refusal tells its text and stores nothing; the certificate counts as
// valid through its last day.
TEST(ConfigNFSeSP, TheChecksInOrder)
{
    TTesteBanco b;
    const QDate hoje = b.dm->DataServidor();
    const auto vence = [&](const QDate& d) {
        return [d](TConfigNFSeSP& c) { c.DefineCertificado(s("X"), s("01/01/2020"), d.toString(s("dd/MM/yyyy")), s("AC")); };
    };
    const auto branco = [](const char* coluna) { return [coluna](TConfigNFSeSP& c) { c.Define(s(coluna), s(" ")); }; };
    const char* const vencido = "Certificado selecionado encontra-se vencido. Continuar mesmo assim?";
    const struct {
        std::function<void(TConfigNFSeSP&)> estraga;
        QList<bool> respostas;
        const char* texto; // none: saved without a word
        bool posta;
    } casos[] = {
        {branco("CM_CERT_SEL"), {}, "Necessário selecionar um certificado digital.", false},
        {branco("CM_UF"), {}, "Necessário selecionar uma UF.", false},
        {vence(hoje.addDays(-1)), {false}, vencido, false},
        {vence(hoje.addDays(-1)), {true}, vencido, true},
        {vence(hoje), {}, nullptr, true},
        {branco("CM_TIP_CERT"), {}, "Selecione o tipo do certificado.", false},
        {[](TConfigNFSeSP& c) { c.Define(s("CM_OPI_SIM_PLES"), QVariant()); }, {}, "Selecione a OPÇÃO DO SIMPLES.", false},
        {branco("CM_SER_IE"), {}, "Informe a série do RPS.", false},
        {branco("CM_TIP_RPS"), {}, "Informe o TIPO do RPS.", false},
        {branco("CM_TIP_TRIB"), {}, "Selecione o tipo de tributação padrão.", false},
        {branco("CM_COD_SV"), {}, "O código do serviço deve ser informado.", false},
    };
    int i = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(i++);
        b.Sql(s("DELETE FROM TAB_CFG_NFSE"));
        TConfigNFSeSP c(*b.dm, &b.msg);
        c.Abre();
        completaSP(b, c);
        caso.estraga(c);
        b.msg.ditas.clear();
        b.msg.respostas = caso.respostas;
        EXPECT_EQ(c.Posta(), caso.posta);
        if (caso.texto) {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas.first().texto, s(caso.texto));
            EXPECT_EQ(b.msg.ditas.first().tipo, caso.respostas.isEmpty() ? TTipoMensagem::Informacao : TTipoMensagem::Pergunta);
        } else
            EXPECT_TRUE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_NFSE")).toInt(), caso.posta ? 1 : 0);
    }
}

// What the window stores of what is typed: the texts trimmed, a text cleared as none, the rates,
// the Simples option as its number, the certificate's password only encrypted; a rate that is no
// number refuses the save and stores nothing.
TEST(ConfigNFSeSP, TheWindowStoresWhatIsTyped)
{
    TTesteBanco b;
    empresaEmCampinas(b);
    EmpresaNFSeFamilias::ConfiguracaoSaoPaulo(*b.dm);
    const QVariantMap antes = b.Linha(s("SELECT * FROM TAB_CFG_NFSE"));
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmConfigNFSESP>(janela, s("TFrmConfigNFSESP"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->BtnSalva->isEnabled());
    EXPECT_EQ(w->EdtAlqSv->text(), s("2,00"));

    DigitaEm(w->EdtSerie, s(" B "));
    EXPECT_TRUE(w->BtnSalva->isEnabled());
    DigitaEm(w->EdtAlqPis, s("1.2,00"));
    b.msg.ditas.clear();
    w->BtnSalva->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Valor incorreto")});
    EXPECT_EQ(b.Linha(s("SELECT * FROM TAB_CFG_NFSE")), antes);

    DigitaEm(w->EdtAlqPis, s("1,25"));
    DigitaEm(w->EdtFonte, s(" "));
    DigitaEm(w->EdtSenhaCert, s("nova senha"));
    w->CmbSimples->setCurrentIndex(w->CmbSimples->findData(s("4")));
    b.msg.ditas.clear();
    w->BtnSalva->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_FALSE(w->BtnSalva->isEnabled());
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CFG_NFSE"));
    EXPECT_EQ(r.value(s("CM_SER_IE")).toString().trimmed(), s("B"));
    EXPECT_TRUE(r.value(s("CM_FONTE_TRIB")).isNull());
    EXPECT_DOUBLE_EQ(r.value(s("CM_ALQ_PIS")).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(r.value(s("CM_ALQ_SV")).toDouble(), 2);
    EXPECT_EQ(r.value(s("CM_OPI_SIM_PLES")).toInt(), 4);
    EXPECT_EQ(r.value(s("CM_COD_MUN")).toString().trimmed(), s("3550308"));
    EXPECT_TRUE(Instalacao::Cifrado(r.value(s("CM_SENHA_CERT")).toString()));
    EXPECT_EQ(Instalacao::Decifra(r.value(s("CM_SENHA_CERT")).toString()), s("nova senha"));
}
