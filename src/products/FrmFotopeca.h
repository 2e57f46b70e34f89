#pragma once
// "FOTO DO PRODUTO": under which name a new product picture is stored, the maker code or the
// description. The opener sets sCodFor and sDescricao; on OK sTipo holds the trimmed name.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TDMPrincipal;

class TFrmFotopeca : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sCodFor MEMBER sCodFor)
    Q_PROPERTY(QString sDescricao MEMBER sDescricao)
    Q_PROPERTY(QString sTipo MEMBER sTipo)
public:
    explicit TFrmFotopeca(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sCodFor, sDescricao; // the product's fields
    QString sTipo;               // the chosen name, empty until "Continuar" accepts one

    // The dialog over those fields: the chosen name, empty when cancelled.
    static QString PedeNome(TDMPrincipal& principal, QWidget* pai, const QString& sCodFor, const QString& sDescricao);

    QGroupBox* GrpEscolha = nullptr;      // "ESCOLHA"
    QLabel* LblNome = nullptr;            // "Nome que será dado a foto"
    QRadioButton* RadCodigo = nullptr;    // "Código do Fabricante"
    QRadioButton* RadDescricao = nullptr; // "Descrição"
    QLabel* ImgAjuda = nullptr;           // the help picture, its text as tooltip
    QPushButton* BtnContinuar = nullptr;
    QPushButton* BtnCancelar = nullptr;

    static QString TextoAjuda();

public slots:
    void FormCreate();
    void BtnContinuarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
