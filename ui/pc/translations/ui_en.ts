<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>EulaPage</name>
    <message>
        <source>EULA</source>
        <translation>Kestrov Connect End User License Agreement

Please read this agreement before you use Kestrov Connect (the &quot;Software&quot;). By selecting &quot;I Agree&quot; you accept its terms. If you do not accept them, select &quot;Cancel&quot; and do not use the Software.

1. Licence. You may install and use the Software on devices you own or control, for the purpose of reaching the communication services your service provider makes available to you.

2. Restrictions. You may not sell, rent or sublicense the Software, nor remove any notice of ownership from it.

3. Your data. The Software sends what you enter to your service provider so that the services can work. How your provider handles it is set out in that provider's own terms.

4. No warranty. The Software is provided &quot;as is&quot;, without warranty of any kind, to the extent the law allows.

5. Limitation of liability. To the extent the law allows, the makers of the Software are not liable for any indirect or consequential loss that arises from its use.

6. End. This licence ends when you stop using the Software and remove it from your devices, or when you break its terms.

Further information: https://www.kestrov.example/legal</translation>
    </message>
</context>
</TS>
