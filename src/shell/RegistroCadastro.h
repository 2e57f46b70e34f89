#pragma once
// A register of one record at a time over the register frame (insurers, suppliers ...): moving
// to another record saves a typed change first (an untouched pending record is dropped), a save
// is one unit of work with the rows its checks write (the change log), and closing asks about a
// pending change. The register adds its own rules through the frame's hooks.
#include "shell/Cadastro.h"

#include <QString>
#include <QVariant>

class TDMPrincipal;

class TRegistroCadastro {
public:
    TRegistroCadastro(TDMPrincipal& principal, TDefCadastro def);
    virtual ~TRegistroCadastro() = default;

    TCadastro& Cadastro() { return m_cad; }
    const TCadastro& Cadastro() const { return m_cad; }
    QVariant Valor(const QString& campo) const { return m_cad.Valor(campo); }
    QString Texto(const QString& campo) const { return m_cad.Valor(campo).toString(); }
    // A value typed by the user; a stored record goes into edit.
    bool DefineValor(const QString& campo, const QVariant& valor);

    // Opens the records; an empty table starts a new one; iCodSel above 0 moves to that record.
    void Abre(int iCodSel = 0);
    // Moves to the record of that key (saving a typed change first); false when it is not there
    // or the save was refused.
    bool VaiPara(int iCod);

    bool Primeiro();
    bool Ultimo();
    bool Anterior();
    bool Proximo();
    bool Novo();
    // The post with every rule; false when refused (the notice shown, the row still pending).
    bool Salva();
    void Cancela() { m_cad.Cancela(); }
    // "Atualizar (Rede)": the rows read again, on the same record.
    void Atualiza() { m_cad.Abre(); }
    // Whether the window may close: a pending record is asked about (Yes saves, No cancels).
    bool Fecha();

    bool bInsert = false; // the last save was an insert

protected:
    // One TAB_0175 row (the participant change log) of this record: the field's number and its
    // value before the edit, of kind sTipo. Raises TErroBanco when the row cannot be written, so
    // that the save's unit of work leaves the record unchanged too.
    void Registra0175(const QString& sTipo, const QString& sAnterior, const QString& sNumCampo);
    bool deixa();

    TDMPrincipal& m_p;
    TCadastro m_cad;
};
