#pragma once
// "ADICIONAR PROFISSIONAL" of a sale or quote: the professionals who may earn a commission of this
// kind on this line or sale and have none yet; a double click or "Adicionar" gives the chosen one
// his row (TComissoesVenda::Adiciona) and takes him off the list, so several can be added in one
// visit. "Concluído" or Esc closes.
#include <QDialog>
#include <QString>

class TDMPrincipal;
class QTableWidget;
class QPushButton;

class TFrmAddFuncVenda : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodVnd MEMBER iCodVnd)
    Q_PROPERTY(int iCodPK MEMBER iCodPK)
    Q_PROPERTY(QString sTipo MEMBER sTipo)
    Q_PROPERTY(double dSobreValor MEMBER dSobreValor)
    Q_PROPERTY(double dEspecial MEMBER dEspecial)
public:
    explicit TFrmAddFuncVenda(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodVnd = -1;
    int iCodPK = -1;
    QString sTipo;
    double dSobreValor = 0; // the base, as its money column holds it
    double dEspecial = 0;

    QTableWidget* GrdProfissionais = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QPushButton* BtnConcluido = nullptr;

    void BtnAdicionarClick();
    void Carrega();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
