// The output options' "Preparar doc. NFE/DANFE": with the NF-e settings incomplete (no row, or a
// blank certificate, state or version) the user is told and the settings window opens by class
// name; with them complete, the preparation goes on (tested in PrepDocDanfeTest). The button is
// enabled again either way.
#include "fiscal/comum/ConfigNFe.h"
#include "orders/FrmoptionsOS.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "support/Janela.h"
#include "OpcoesTeste.h"

#include <QPushButton>
#include <QTimer>

using namespace BaseOs;

namespace {

constexpr int kOsNFe = 101;

class OpcoesOsNFe : public TTesteOpcoes<TFrmoptionsOS> {
protected:
    OpcoesOsNFe() : TTesteOpcoes(s("TFrmoptionsOS"), kOsNFe, {{"iCodOS", kOsNFe}, {"iCodRep", 0}}) {}
    TFrmoptionsOS* w = nullptr;
    int configAberta = 0;
    // The settings window stands in here: it is the fiscal set-up's, tested with it.
    Janelas::TRegistro config{s("TFrmConfigDanfe"), [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                  ++configAberta;
                                  auto* d = new QDialog(pai);
                                  QTimer::singleShot(0, d, &QDialog::reject);
                                  return d;
                              }};
    void SetUp() override
    {
        OsDoCliente(b);
        w = abre();
        ASSERT_TRUE(w);
        b.msg.ditas.clear();
    }
};

} // namespace

TEST_F(OpcoesOsNFe, ConfiguracaoIncompletaAbreAsConfiguracoes)
{
    QPushButton* btn = AchaControle<QPushButton>(w, "BtnPrepDocDanfe");
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->text(), s("Preparar doc. NFE/DANFE"));
    btn->click();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Necessário configurar a NFE antes de utilizar essa função."));
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Informação"));
    EXPECT_EQ(configAberta, 1);
    EXPECT_TRUE(btn->isEnabled());

    b.Sql(s("INSERT INTO TAB_NFE_CFG (CM_COD_CFG, CM_CERT_SEL, CM_UF_EMI, CM_VER_NFE) VALUES (1, 'CERT', 'SP', '  ')"));
    b.msg.ditas.clear();
    btn->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{kNFeNaoConfigurada});
    EXPECT_EQ(configAberta, 2);

    // Configured: the order has no line to take.
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_VER_NFE = '3.10'"));
    b.msg.ditas.clear();
    btn->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário selecionar produtos ou serviços(verifique se a OS possui produtos ou serviços) "
                                            "para preparar o documento da NFE/DANFE.")});
    EXPECT_EQ(configAberta, 2);
    EXPECT_TRUE(btn->isEnabled());
}
