// The product register's print menu of labels.
#include "products/FrmNovoCadProd.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

QPushButton* TFrmNovoCadProd::criaBotaoEtiquetas(QWidget* pai)
{
    BtnEtiquetas = new QPushButton(QStringLiteral("Etiquetas"), pai);
    BtnEtiquetas->setObjectName(QStringLiteral("BtnEtiquetas"));
    BtnEtiquetas->setAutoDefault(false);
    PopEtiquetas = new QMenu(BtnEtiquetas);
    PopEtiquetas->setObjectName(QStringLiteral("PopEtiquetas"));
    JatodeTintaLaser1 = PopEtiquetas->addAction(QStringLiteral("Jato de Tinta/Laser"));
    JatodeTintaLaser1->setObjectName(QStringLiteral("JatodeTintaLaser1"));
    connect(JatodeTintaLaser1, &QAction::triggered, this, &TFrmNovoCadProd::JatodeTintaLaser1Click);
    BtnEtiquetas->setMenu(PopEtiquetas);
    return BtnEtiquetas;
}

// While the product is being edited the item only saves it; the labels are of a stored product.
void TFrmNovoCadProd::JatodeTintaLaser1Click()
{
    if (!Cadastro.Navegando()) {
        BtnPostClick();
        return;
    }
    if (!haProduto())
        return;
    abreJanela(QStringLiteral("TFrmEtiquetas"), {{"iCodEst", Cadastro.Codigo()}}, false);
}
