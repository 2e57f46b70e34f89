#pragma once
// "EMISSÃO DE BOLETO" of the service-order receiving: the order's remaining balance by slip
// ("Gerar Boleto"), its receivables the order's, issued all or none as the invoice's are
// (TNovoEmiteBoleto with the order); or the reprint of one issued slip (GeraBlt with its
// our-number), refused when its issued row is gone ("Boleto não foi encontrado, favor apagar o
// pagamento em boleto e gerar novamente."). Either ends in the print or PDF of the slips.
#include "slips/FrmNovoEmiteBoleto.h"

#include <QDate>

class TFrmEmiteBoleto : public TFrmNovoEmiteBoleto {
    Q_OBJECT
    Q_PROPERTY(int iCodOS READ codOs WRITE setCodOs)
    Q_PROPERTY(QString sEmail READ email WRITE setEmail)
    Q_PROPERTY(bool bPgtOS MEMBER bPgtOS)
    Q_PROPERTY(bool bAltData READ altData WRITE setAltData)
    Q_PROPERTY(bool bPgtVnd MEMBER bPgtVnd)
    Q_PROPERTY(bool bPgtCart MEMBER bPgtCart)
    Q_PROPERTY(QString EdtRazSoc WRITE setRazSoc READ razSoc)
    Q_PROPERTY(QString EdtEnd WRITE setEnd READ end)
    Q_PROPERTY(QString EdtNum WRITE setNum READ num)
    Q_PROPERTY(QString EdtBai WRITE setBai READ bai)
    Q_PROPERTY(QString EdtCep WRITE setCep READ cep)
    Q_PROPERTY(QString EdtCid WRITE setCid READ cid)
    Q_PROPERTY(QString EdtCNPJ WRITE setCnpj READ cnpj)
    Q_PROPERTY(QString EdtUF WRITE setUf READ uf)
    Q_PROPERTY(QString EdtValorBoleto WRITE setValorTexto READ valorTexto)
    Q_PROPERTY(QString EdtLinha2 WRITE setLinha2 READ linha2)
    Q_PROPERTY(QDate DatePgt WRITE setDataPgt READ dataPgt)
    Q_PROPERTY(QDate DateVenc WRITE setDataVenc READ dataVenc)
public:
    explicit TFrmEmiteBoleto(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bPgtOS = false, bPgtVnd = false, bPgtCart = false;
    // The reprint of that slip; false (and the window closes unseen) when its issued row is gone.
    Q_INVOKABLE bool GeraBlt(const QString& sNossoNum);
    QString sNossoNum;

    int codOs() const { return logica.iCodOs; }
    void setCodOs(int v);
    QString email() const { return logica.sEmail; }
    void setEmail(const QString& v) { logica.sEmail = v; }
    bool altData() const { return m_bAltData; }
    void setAltData(bool b);
    QString razSoc() const;
    void setRazSoc(const QString& v);
    QString end() const;
    void setEnd(const QString& v);
    QString num() const;
    void setNum(const QString& v);
    QString bai() const;
    void setBai(const QString& v);
    QString cep() const;
    void setCep(const QString& v);
    QString cid() const;
    void setCid(const QString& v);
    QString cnpj() const;
    void setCnpj(const QString& v);
    QString uf() const;
    void setUf(const QString& v);
    QString valorTexto() const;
    void setValorTexto(const QString& v);
    QDate dataPgt() const;
    void setDataPgt(const QDate& d);
    QDate dataVenc() const;
    void setDataVenc(const QDate& d);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_bAltData = true;
    bool m_bReimpressao = false, m_bRecusada = false;
};
