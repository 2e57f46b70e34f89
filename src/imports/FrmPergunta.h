#pragma once
// The existing-product question of the catalogue import: the product in the register beside the
// record of the file, and four answers (1 skip this one, 2 skip all, 3 replace this one, 4 replace
// all). Borderless and above the other windows.
#include "imports/Importacao.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TFrmPergunta : public QDialog {
    Q_OBJECT
public:
    TFrmPergunta(const TPecaPergunta& noEstoque, const TPecaPergunta& noArquivo, QWidget* parent = nullptr);
    int iResposta = 1;
    QLabel *lblDescr, *LblCodMont, *lblCodLoja, *LblCodFor, *lblCodbarra;
    QLabel *lblDescrImport, *lblCodMontImport, *lblCodLojaImport, *LblCodForImport, *LblCodBarraImport;
    QPushButton *BtnNaoImport, *BitBtn2, *BitBtn1, *BitBtn3;
};
