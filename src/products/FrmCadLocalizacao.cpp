/*
 * Puts the storage locations on the shared grid register, in one column over CM_DES_CRI, with a
 * wrapped note above it; deletion goes through the logic object this window owns.
 */
#include "products/FrmCadLocalizacao.h"

#include "context/Janelas.h"

#include <QLabel>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadLocalizacao);

TFrmCadLocalizacao::TFrmCadLocalizacao(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadLocalizacao(principal, std::make_unique<TCadLocalizacao>(principal), parent)
{
}

// The logic is built by the public constructor because the base needs its Cadastro() before
// m_logica exists.
TFrmCadLocalizacao::TFrmCadLocalizacao(TDMPrincipal& principal, std::unique_ptr<TCadLocalizacao> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{QStringLiteral("CM_DES_CRI"), QString::fromUtf8("Localização")}}, {}, parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadLocalizacao"));
    setWindowTitle(QString::fromUtf8("CADASTRO DE LOCALIZAÇÕES - PRODUTOS"));
    LblObs = new QLabel(QString::fromUtf8("As localizações cadastradas aqui são oferecidas no cadastro de produtos "
                                          "quando a opção \"LOCALIZAÇÃO AUTOMÁTICA\" é utilizada."),
                        this);
    LblObs->setObjectName(QStringLiteral("LblObs"));
    LblObs->setWordWrap(true);
    // Index 0 puts the note above the grid; under another kind of layout it would stay unplaced.
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout()))
        lay->insertWidget(0, LblObs);
    Abre();
}

void TFrmCadLocalizacao::BtnExcluirClick()
{
    Tenta([this] { m_logica->Exclui(); });
}
