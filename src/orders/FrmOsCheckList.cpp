// "CheckList" of the order window: the inspection sheets (blank, or filled with the order's
// customer and its copy of the vehicle), the shop's own list and its register, and the Land Rover
// sheets, from a menu popped up once the order is saved.
#include "orders/FrmOs.h"

#include "orders/Os.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QCursor>
#include <QMenu>
#include <QPushButton>

namespace {
// The Land Rover items in the order of their model numbers 1 to 8.
struct TItemLandOs {
    const char* nome;
    const char* titulo;
    const char* tipo;
};
const TItemLandOs kItensLandOs[8] = {
    {"Defender901", "Defender 90", "TipoDef90"}, {"Defender1101", "Defender 110", "TipoDef110"},
    {"Discovery31", "Discovery 3", "TipoDisco3"}, {"FreeLander1", "Freelander", "TipoFree1"},
    {"Freelander21", "Freelander 2", "TipoFree2"}, {"RRSprot1", "RR Sprot", "TipoSport"},
    {"RRVogue1", "RR Vogue", "TipoVogue"},       {"Verso1", "Verso", "TipoVerso"},
};
} // namespace

void TFrmOs::montaChkList()
{
    // It saves the order: like the other saving buttons it takes no focus on a click, so the
    // save posts the typed lines itself.
    BtnCheckList->setFocusPolicy(Qt::TabFocus);
    connect(BtnCheckList, &QPushButton::clicked, this, &TFrmOs::BtnCheckListClick);
    PopChkList = new QMenu(this);
    PopChkList->setObjectName(s("PopChkList"));
    const auto item = [this](QMenu* menu, const char* nome, const QString& titulo, auto slot) {
        QAction* a = menu->addAction(titulo);
        a->setObjectName(s(nome));
        connect(a, &QAction::triggered, this, slot);
    };
    QMenu* carro = PopChkList->addMenu(s("Carro"));
    carro->setObjectName(s("Carro1"));
    item(carro, "Embranco1", s("Em branco"), &TFrmOs::Embranco1Click);
    item(carro, "ComDados1", s("Preenchido"), &TFrmOs::ComDados1Click);
    QMenu* moto = PopChkList->addMenu(s("Moto"));
    moto->setObjectName(s("Moto1"));
    item(moto, "Embranco2", s("Em branco"), &TFrmOs::Embranco2Click);
    item(moto, "Preenchido1", s("Preenchido"), &TFrmOs::Preenchido1Click);
    QMenu* caminhao = PopChkList->addMenu(s("Caminhão"));
    caminhao->setObjectName(s("Caminho1"));
    item(caminhao, "Embranco3", s("Em branco"), &TFrmOs::Embranco3Click);
    item(caminhao, "Preenchido2", s("Preenchido"), &TFrmOs::Preenchido2Click);
    QMenu* personalizado = PopChkList->addMenu(s("Personalizado"));
    personalizado->setObjectName(s("Personalizado1"));
    item(personalizado, "Imprimir1", s("Imprimir"), &TFrmOs::Imprimir1Click);
    item(personalizado, "Configurar1", s("Configurar"), &TFrmOs::Configurar1Click);
    QMenu* land = PopChkList->addMenu(s("Land Rover"));
    land->setObjectName(s("LandRover1"));
    for (int i = 0; i < 8; ++i) {
        if (i == 7)
            land->addSeparator();
        QAction* a = land->addAction(s(kItensLandOs[i].titulo));
        a->setObjectName(s(kItensLandOs[i].nome));
        connect(a, &QAction::triggered, this, [this, i] { ImpchkLand(i + 1); });
    }
}

void TFrmOs::BtnCheckListClick()
{
    if (!m_os.TemOS())
        return;
    if (!salvaAntes(m_os.EhOrcamento() ? s("Antes de imprimir é necessário salvar o ORÇAMENTO. Deseja salvar agora?")
                                       : s("Antes de utilizar essa função é necessário salvar a OS. Deseja salvar agora?"),
                    true))
        return;
    if (!saiDasGrades() || (m_os.Pendente() && !salvaComLinhas())) {
        mostra();
        return;
    }
    mostra();
    if (m_os.NaoSalva() || m_os.Pendente())
        return;
    PopChkList->popup(QCursor::pos());
}

bool TFrmOs::ImprimeChkList(const QString& sTipo, bool bPreenchido)
{
    if (!bPreenchido || !m_os.TemOS())
        return m_p.ChamaImpressaoChkList(sTipo, 0, false, false, 0, 0, this);
    return m_p.ChamaImpressaoChkList(sTipo, m_os.Valor(s("CM_COD_CLI")).toInt(), false, false, m_os.Codigo(),
                                     m_os.Valor(s("CM_CTR_VEC")).toInt(), this);
}

void TFrmOs::Embranco1Click()
{
    ImprimeChkList(s("TipoCarro"), false);
}

void TFrmOs::ComDados1Click()
{
    ImprimeChkList(s("TipoCarro"), true);
}

void TFrmOs::Embranco2Click()
{
    ImprimeChkList(s("TipoMoto"), false);
}

void TFrmOs::Preenchido1Click()
{
    ImprimeChkList(s("TipoMoto"), true);
}

void TFrmOs::Embranco3Click()
{
    ImprimeChkList(s("TipoTruck"), false);
}

void TFrmOs::Preenchido2Click()
{
    ImprimeChkList(s("TipoTruck"), true);
}

void TFrmOs::Imprimir1Click()
{
    m_p.ImprimeChkPersonalizado(this);
}

void TFrmOs::Configurar1Click()
{
    Janelas::AbreModalEsmaecido(s("TFrmCadChkPer"), m_p, this);
}

void TFrmOs::ImpchkLand(int iModelo)
{
    if (iModelo < 1 || iModelo > 8)
        return;
    // A budget's front items preview the model's diagnosis sheet; its back page is the same back
    // sheet the order prints.
    if (m_os.EhOrcamento() && iModelo < 8) {
        Janelas::AbreModal(s("TFrmImpCheckLandFrente"), m_p, this, {{"iCodMod", iModelo}});
        return;
    }
    ImprimeChkList(s(kItensLandOs[iModelo - 1].tipo), false);
}
