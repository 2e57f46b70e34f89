#pragma once
// "TRANSFERIR ESPECIFICAÇÃO": the vehicle attributes register's "Transferir para.. e excluir" asks
// here for the row that takes the uses of the one removed (iCodPK of sTabela, named sEspecific);
// the vehicles, applications and the removal go in one unit of work (AtributosVeiculo::Transfere).
#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;
class TDMPrincipal;

class TFrmSelEspecificacao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPK MEMBER iCodPK)
    Q_PROPERTY(QString sTabela MEMBER sTabela)
    Q_PROPERTY(QString sCampo MEMBER sCampo)
    Q_PROPERTY(QString sCampoCod MEMBER sCampoCod)
    Q_PROPERTY(QString sEspecific MEMBER sEspecific)
    Q_PROPERTY(QString sTipo MEMBER sTipo)
public:
    explicit TFrmSelEspecificacao(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodPK = -1;
    QString sTabela, sCampo, sCampoCod, sEspecific, sTipo;

    QLineEdit* EdtBusca = nullptr;      // incremental search on the name
    QListWidget* LstEspecificacao = nullptr; // "Especificação": the other rows, by name
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void BtnSelecionarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
