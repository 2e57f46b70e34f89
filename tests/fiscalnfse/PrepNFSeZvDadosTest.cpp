// The data-edit buttons of "PREPARAR NFS-e": the taker's register opened from its group (only for
// who may open it) and the group shown again after it, and the service's municipality picked,
// taken from the company ("Emitente") or from the taker ("Destinatário").
#include "FixturaNFSeZv.h"

#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "fiscal/nfse/FrmCfgNFSeZv.h"
#include "fiscal/nfse/FrmPrepNFSeZv.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "support/FixturaNFe.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A register or picker standing in for the real one: records what it was given, does what the
// test says while it shows, and closes with OK.
class TJanelaDadosNFSe : public QDialog {
public:
    TJanelaDadosNFSe(QWidget* pai, std::function<void(QDialog*)> aoMostrar) : QDialog(pai), m_aoMostrar(std::move(aoMostrar)) {}

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        QMetaObject::invokeMethod(this, [this] {
            m_aoMostrar(this);
            accept();
        }, Qt::QueuedConnection);
    }

private:
    std::function<void(QDialog*)> m_aoMostrar;
};

class PrepNFSeZvDados : public TFixturaNFSeZv {
protected:
    QStringList abertas;
    QVariantMap props;
    QHash<QString, std::function<void(QDialog*)>> acoes;
    std::vector<std::unique_ptr<Janelas::TRegistro>> registros;

    PrepNFSeZvDados()
    {
        for (const char* classe : {"TFrmNovoCadcli", "TFrmCadSeg", "TFrmSelMunicipio"})
            registros.push_back(std::make_unique<Janelas::TRegistro>(
                QString::fromLatin1(classe), [this, classe](TDMPrincipal&, QWidget* pai) -> QDialog* {
                    return new TJanelaDadosNFSe(pai, [this, classe](QDialog* d) {
                        abertas << QString::fromLatin1(classe);
                        for (const QByteArray& n : d->dynamicPropertyNames())
                            props.insert(QString::fromLatin1(n), d->property(n.constData()));
                        if (const auto a = acoes.value(QString::fromLatin1(classe)))
                            a(d);
                    });
                }));
    }
    QString codMunGravado() { return Rps(kOrdem).value("CM_COD_MUN").toString(); }
};

} // namespace

TEST_F(PrepNFSeZvDados, OsDadosDoTomador)
{
    TFrmPrepNFSeZv janela(*banco.dm, nullptr, &janelas);
    ASSERT_TRUE(janela.AbreOrdem(kOrdem));
    janela.show();
    EXPECT_TRUE(janela.LblTomador->text().contains(QStringLiteral("CNPJ/CPF: 45.678.901/0001-75"))) << janela.LblTomador->text().toStdString();
    EXPECT_TRUE(janela.LblTomador->text().contains(QStringLiteral("RUA VERGUEIRO, 100, LIBERDADE")));

    // Who may not open the customer register is told so, and nothing opens.
    banco.dm->iCodLogado = 999;
    janela.btnEditaCli->click();
    EXPECT_EQ(banco.msg.ditas.last().texto, QString::fromUtf8("Usuário logado não tem acesso ao cadastro de cliente."));
    EXPECT_TRUE(abertas.isEmpty());

    // The register opens on the RPS's customer; what it changed shows at once.
    banco.dm->iCodLogado = -1;
    int clienteAberto = 0;
    acoes.insert(QStringLiteral("TFrmNovoCadcli"), [&](QDialog* d) {
        clienteAberto = d->property("iCodAbre").toInt();
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_END_CLI = 'RUA NOVA' WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    });
    janela.btnEditaCli->click();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TFrmNovoCadcli")});
    EXPECT_EQ(clienteAberto, FixturaNFe::kClienteOrdem);
    EXPECT_TRUE(janela.LblTomador->text().contains(QStringLiteral("RUA NOVA, 100"))) << janela.LblTomador->text().toStdString();

    // An insurer as the taker: its group, and its register opened on it.
    ASSERT_TRUE(janela.Prep().TrocaTomador(true, FixturaNFe::kSeguradoraOrdem));
    banco.dm->iCodLogado = 999;
    janela.cxButton20->click();
    EXPECT_EQ(banco.msg.ditas.last().texto, QString::fromUtf8("Usuário logado não tem acesso ao cadastro de seguradora."));
    banco.dm->iCodLogado = -1;
    janela.cxButton20->click();
    EXPECT_EQ(abertas.last(), QStringLiteral("TFrmCadSeg"));
    EXPECT_EQ(props.value(QStringLiteral("iCodSelSeg")).toInt(), FixturaNFe::kSeguradoraOrdem);
    EXPECT_FALSE(janela.GrpSeguradora->isHidden());
    EXPECT_TRUE(janela.GrpCliente->isHidden());
    EXPECT_TRUE(janela.LblSeguradora->text().startsWith(QStringLiteral("SEGURADORA ALFA S.A.")));
}

TEST_F(PrepNFSeZvDados, OMunicipioDoServico)
{
    TFrmPrepNFSeZv janela(*banco.dm, nullptr, &janelas);
    ASSERT_TRUE(janela.AbreOrdem(kOrdem));
    janela.show();
    EXPECT_EQ(codMunGravado(), "2304400"); // the settings' city

    // "Destinatário" and "Emitente" store the city at once.
    janela.cxButton2->click();
    EXPECT_EQ(codMunGravado(), "3550308");
    EXPECT_FALSE(janela.BtnSalvar->isEnabled());
    janela.cxButton3->click();
    EXPECT_EQ(codMunGravado(), "2304400");

    // A city picked goes into the edit, saved with "Salvar"; a picker closed without one changes
    // nothing.
    acoes.insert(QStringLiteral("TFrmSelMunicipio"), [](QDialog* d) {
        d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TMunicipio{QStringLiteral("BA"), QStringLiteral("2927408"), QStringLiteral("Salvador")}));
    });
    janela.Image4->click();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TFrmSelMunicipio")});
    EXPECT_EQ(janela.Prep().Texto(QStringLiteral("CM_COD_MUN")), "2927408");
    EXPECT_TRUE(janela.BtnSalvar->isEnabled());
    EXPECT_EQ(codMunGravado(), "2304400");
    janela.BtnSalvar->click();
    EXPECT_EQ(codMunGravado(), "2927408");
    acoes.insert(QStringLiteral("TFrmSelMunicipio"), [](QDialog*) {});
    janela.Image4->click();
    EXPECT_EQ(janela.Prep().Texto(QStringLiteral("CM_COD_MUN")), "2927408");
    EXPECT_FALSE(janela.BtnSalvar->isEnabled());
}

// The special regime the settings store is the one the RPS shows and the engine writes: each code
// bears one name in both windows, 6 the ABRASF ME/EPP and 9 the Simples Nacional (Infisc's regime 1),
// where the settings named 6 the Simples and 9 the Lucro Presumido.
TEST_F(PrepNFSeZvDados, ORegimeTemOMesmoNomeNasConfiguracoesENaRps)
{
    TFrmCfgNFSeZv cfg(*banco.dm);
    TFrmPrepNFSeZv janela(*banco.dm, nullptr, &janelas);
    ASSERT_TRUE(janela.AbreOrdem(kOrdem));
    ASSERT_EQ(cfg.CbxRegTrib->count(), 10);
    for (int i = 0; i < cfg.CbxRegTrib->count(); ++i) {
        const QString codigo = cfg.CbxRegTrib->itemData(i).toString();
        const int j = janela.CbxRegime->findData(codigo);
        ASSERT_GE(j, 0) << codigo.toStdString();
        EXPECT_EQ(cfg.CbxRegTrib->itemText(i).toStdString(), janela.CbxRegime->itemText(j).toStdString());
    }
    const struct {
        const char* codigo;
        const char* nome;
    } nomes[] = {{"6", "empresa PP"}, {"7", "Lucro Real"}, {"8", "Lucro Presumido"}, {"9", "Simples Nacional"}};
    for (const auto& n : nomes)
        EXPECT_TRUE(cfg.CbxRegTrib->itemText(cfg.CbxRegTrib->findData(QLatin1String(n.codigo))).contains(QLatin1String(n.nome)))
            << n.codigo;
}
