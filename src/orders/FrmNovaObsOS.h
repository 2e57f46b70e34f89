#pragma once
// "Nova Observação", opened by the remarks register's "Novo" (iCodObs -1) and "Alterar" (the
// remark's key); the register passes its hand-back in icodObsOS and sObs and reads them back
// afterwards. The work is TNovaObsOS's.
#include "orders/NovaObsOS.h"

#include <QDialog>
#include <QString>

class TDMPrincipal;
class QPlainTextEdit;
class QPushButton;

class TFrmNovaObsOS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodObs READ codObs WRITE defineCodObs)
    Q_PROPERTY(int icodObsOS READ codDevolvido WRITE defineCodDevolvido)
    Q_PROPERTY(QString sObs READ obsDevolvida WRITE defineObsDevolvida)
public:
    TFrmNovaObsOS(TDMPrincipal& principal, QWidget* pai = nullptr);

    QPlainTextEdit* EdtObs = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Salvar"
    QPushButton* BitBtn2 = nullptr; // "Cancelar"

    TNovaObsOS& Logica() { return m_obs; }
    void BitBtn1Click();
    void BitBtn2Click();
    // Esc and the close box leave as "Cancelar" does, but always close.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    int codObs() const { return m_obs.iCodObs; }
    void defineCodObs(int i) { m_obs.iCodObs = i; }
    int codDevolvido() const { return m_obs.icodObsOS; }
    void defineCodDevolvido(int i) { m_obs.icodObsOS = i; }
    QString obsDevolvida() const { return m_obs.sObs; }
    void defineObsDevolvida(const QString& t) { m_obs.sObs = t; }
    bool modificado() const;

    TDMPrincipal& m_p;
    TNovaObsOS m_obs;
    bool m_bMostrada = false;
    bool m_bModificado = false;
};
