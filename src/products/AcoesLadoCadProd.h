#pragma once
// The product register's side actions (FrmNovoCadProd.h): the movement reports ("Movimento":
// "Movimentados", and "Sem movimentação" with "Relatório", which open later reports and stay
// hidden until then), the label prints ("Etiquetas": "Jato de Tinta/Laser", "Argox"), the
// expected entries ("Previsão de entrada<clique>"), the tab "ESTATÍSTICAS" and the help menu
// "Instruções". Each action runs the register's guards in the order its control states; the
// windows are opened by class name.
#include <QObject>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TAbaEstatisticasProd;
class TFrmNovoCadProd;

class TAcoesLadoCadProd : public QObject {
    Q_OBJECT
public:
    explicit TAcoesLadoCadProd(TFrmNovoCadProd& cadastro);

    QPushButton* btnrelatestq = nullptr; // "Relatório", hidden
    QPushButton* BtnMovimento = nullptr; // "Movimento"
    QMenu* PopMovimento = nullptr;
    QAction* Movimentados1 = nullptr;
    QAction* SemMovimentacao1 = nullptr; // hidden
    QPushButton* Btnetiquetas = nullptr; // "Etiquetas"
    QMenu* PopEtiquetas = nullptr;
    QAction* JatodeTintaLaser1 = nullptr;
    QAction* Argox1 = nullptr;
    QLabel* LblPrevisao = nullptr;       // "Previsão de entrada<clique>"
    QToolButton* btnVideoAula2 = nullptr; // "Instruções"
    QMenu* popManual = nullptr;
    TAbaEstatisticasProd* AbaEstatisticas = nullptr;

    // The register opened another product (or none).
    void ProdutoAberto();

public slots:
    void btnrelatestqClick();
    void Movimentados1Click();
    void SemMovimentacao1Click();
    void BtnetiquetasClick();
    void JatodeTintaLaser1Click();
    void Argox1Click();
    void LblPrevisaoClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaAjuda();
    TFrmNovoCadProd& m_c;
};
